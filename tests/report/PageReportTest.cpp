// The page report engine: pages, groups, sums, sub-reports, growing memos, and the PDF read back.
#include "ReportTestSupport.h"

#include "platform/data/Field.h"
#include "platform/report/PageReport.h"
#include "platform/report/ReportError.h"

#include <QRegularExpression>

namespace kw::report::testing {
namespace {

using data::FieldType;

// Lays out small reports over in-memory tables, generates them and checks the resulting page
// document, in some tests also the PDF or the rendered picture. Most page-break tests share
// orders(), which numbers its rows from 1001 on, and layoutOrders(), which fixes the band heights
// so that the number of bands per page can be worked out by hand. A report keeps plain pointers to
// its data, so each table outlives the generate() call that walks it. Settings and band handlers
// are put in place before generate().
class PageReportTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }

    // Orders of customers A, B, C...: `perGroup` rows each, VALOR = row number.
    static std::unique_ptr<data::MemTable> orders(int groups, int perGroup)
    {
        std::vector<QVariantList> rows;
        int n = 0;
        for (int g = 0; g < groups; ++g)
            for (int i = 0; i < perGroup; ++i) {
                // The counter runs on across the groups: with 30 rows each, customer B has orders
                // 1031 to 1060 and values 31 to 60. Order numbers and sums can therefore be told
                // apart by group.
                ++n;
                rows.push_back({QStringLiteral("Cliente %1").arg(QChar('A' + g)), 1000 + n, double(n)});
            }
        return table({{"CLIENTE", FieldType::String, 30}, {"NUMERO", FieldType::Integer}, {"VALOR", FieldType::Float}}, rows);
    }

    // A listing of the orders grouped by customer: header, column titles, detail, group sums, footer.
    static void layoutOrders(PageReport& r, data::DataSet& ds)
    {
        r.title = QStringLiteral("Pedidos");
        r.dataSet = &ds;
        // A fixed print time makes the footer's date and time predictable for the tests.
        r.printTime = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
        r.pageHeader.height = 12;
        r.pageHeader.label("Titulo", {0, 0, 190, 8}, QStringLiteral("Relação de Pedidos"), Font{.pointSize = 14, .bold = true});
        r.columnHeader.height = 6;
        r.columnHeader.label("L1", {0, 0, 40, 6}, QStringLiteral("Pedido"));
        r.columnHeader.label("L2", {40, 0, 40, 6}, QStringLiteral("Valor"));
        Group g;
        g.field = QStringLiteral("CLIENTE");
        g.header.height = 6;
        g.header.dataText("Cli", {0, 0, 100, 6}, QStringLiteral("CLIENTE"));
        g.footer.height = 6;
        // The sum is built as an item and passed to add(), since it needs a kind, a field and a
        // format together. It sits at 40 mm, under the value column it adds up.
        ReportItem sum;
        sum.name = QStringLiteral("Soma");
        sum.kind = ItemKind::Sum;
        sum.rect = {40, 0, 40, 6};
        sum.field = QStringLiteral("VALOR");
        sum.text = QStringLiteral("TOTAL");
        sum.displayFormat = QStringLiteral("#,0.00");
        g.footer.label("T", {0, 0, 40, 6}, QStringLiteral("TOTAL"));
        g.footer.add(sum);
        // The group is moved into the report, so it has to be complete here; later changes go
        // through r.groups[0].
        r.groups.push_back(std::move(g));
        r.detail.height = 6;
        r.detail.dataText("Num", {0, 0, 40, 6}, QStringLiteral("NUMERO"));
        r.detail.dataText("Val", {40, 0, 40, 6}, QStringLiteral("VALOR"), QStringLiteral("#,0.00"));
        r.pageFooter.height = 8;
        ReportItem emissao;
        emissao.kind = ItemKind::SysDate;
        emissao.text = QStringLiteral("Emissão: ");
        emissao.rect = {0, 0, 80, 8};
        r.pageFooter.add(emissao);
        ReportItem pagina;
        pagina.kind = ItemKind::PageNumber;
        // %1 becomes the page and %2 the page count, as in "Página: 1 de 3".
        pagina.text = QStringLiteral("Página: %1 de %2");
        pagina.rect = {140, 0, 50, 8};
        r.pageFooter.add(pagina);
    }

    // Page (0-based) of the first text item showing exactly this text; -1 when none.
    static int pageOf(const PageDocument& doc, const QString& text)
    {
        // pageTexts returns whole texts, so "465,00" does not match "1.465,00" and "Pedido" does
        // not match the report's title.
        for (int p = 0; p < doc.pageCount(); ++p)
            if (doc.pageTexts(p).contains(text))
                return p;
        return -1;
    }
};

TEST_F(PageReportTest, BreaksPagesRepeatsHeadersNumbersPagesAndSumsEachGroup)
{
    auto ds = orders(3, 30);
    PageReport r;
    layoutOrders(r, *ds);
    auto doc = r.generate();

    // 90 rows of 6 mm, 3 group headers and footers on pages with 277 - 12 - 6 - 8 = 251 mm of body.
    ASSERT_EQ(doc->pageCount(), 3);
    for (int p = 0; p < doc->pageCount(); ++p) {
        const QStringList texts = doc->pageTexts(p);
        EXPECT_TRUE(texts.contains(QStringLiteral("Relação de Pedidos"))) << p;
        EXPECT_TRUE(texts.contains(QStringLiteral("Pedido"))) << p;
        EXPECT_TRUE(texts.contains(QStringLiteral("Página: %1 de 3").arg(p + 1))) << p;
        EXPECT_TRUE(texts.contains(QStringLiteral("Emissão: 06/05/2024 07:08:09"))) << p;
        // Nothing of the body runs into the footer.
        for (const PageItem& item : doc->pages()[std::size_t(p)].items) {
            // The page number and the date belong to the footer itself and are left out of the
            // comparison.
            if (item.pageField == PageField::None && !item.text.startsWith(QStringLiteral("Emissão"))) {
                // The limit is 279 mm: the page height of 297 less a 10 mm margin and the 8 mm
                // footer. The tiny allowance absorbs rounding.
                EXPECT_LE(item.rect.bottom(), 297 - 10 - 8 + 1e-6) << item.text.toStdString();
            }
        }
    }
    // Every order printed once, in order.
    int lastPage = 0;
    for (int n = 1; n <= 90; ++n) {
        const int page = pageOf(*doc, QString::number(1000 + n));
        ASSERT_GE(page, lastPage) << n;
        lastPage = page;
    }
    // Group sums: 1..30 = 465, 31..60 = 1365, 61..90 = 2265.
    for (const char* total : {"465,00", "1.365,00", "2.265,00"})
        EXPECT_GE(pageOf(*doc, QString::fromLatin1(total)), 0) << total;
}

TEST_F(PageReportTest, PdfHoldsThePagesAndTheirTexts)
{
    auto ds = orders(3, 30);
    PageReport r;
    layoutOrders(r, *ds);
    auto doc = r.generate();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pedidos.pdf"));
    writePdf(*doc, path);

    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), doc->pageCount());
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Relação de Pedidos")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Cliente A")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Página: 3 de 3")));
    // Label and sum are separate items, so the text read back may hold differing amounts of space
    // between them. Customer C's sum must follow its label on the last page.
    EXPECT_TRUE(pages[2].contains(QRegularExpression(QStringLiteral("TOTAL\\s+2\\.265,00"))));
}

TEST_F(PageReportTest, KeepTogetherMovesAGroupThatWouldBeSplit)
{
    struct Case {
        bool keepTogether;
        bool headerAndFooterOnOnePage;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        // Groups of 10 rows: 12 bands of 6 mm each; the fourth group does not fit on page 1.
        auto ds = orders(4, 10);
        PageReport r;
        layoutOrders(r, *ds);
        r.groups[0].keepTogether = c.keepTogether;
        auto doc = r.generate();
        const int header = pageOf(*doc, QStringLiteral("Cliente D"));
        const int lastRow = pageOf(*doc, QStringLiteral("1040"));
        EXPECT_EQ(header == lastRow, c.headerAndFooterOnOnePage) << c.keepTogether;
        // Customer C fits, so it must stay on page 1 whether or not groups are kept together.
        EXPECT_EQ(pageOf(*doc, QStringLiteral("Cliente C")), 0);
    }
}

// A group that runs on over a page break is named again at the new page's top, when it asks for it:
// right under the column titles, before its next row; a group starting on the page is not doubled.
TEST_F(PageReportTest, AGroupGoingOnOverAPageBreakReprintsItsHeaderWhenAsked)
{
    for (const bool reprint : {false, true}) {
        SCOPED_TRACE(reprint);
        // One customer of 60 rows: it breaks onto page 2.
        auto ds = orders(1, 60);
        PageReport r;
        layoutOrders(r, *ds);
        r.groups[0].reprintHeaderOnNewPage = reprint;
        auto doc = r.generate();
        ASSERT_EQ(doc->pageCount(), 2);
        const QStringList page2 = doc->pageTexts(1);
        EXPECT_EQ(page2.count(QStringLiteral("Cliente A")), reprint ? 1 : 0);
        EXPECT_EQ(doc->pageTexts(0).count(QStringLiteral("Cliente A")), 1);
        if (reprint) {
            const qsizetype titulo = page2.indexOf(QStringLiteral("Pedido"));
            const qsizetype cabecalho = page2.indexOf(QStringLiteral("Cliente A"));
            // Matches a text that is just an order number from 1000 to 1099, which finds the first
            // row on the page without fixing where the break falls.
            const qsizetype linha = page2.indexOf(QRegularExpression(QStringLiteral("^10\\d\\d$")));
            EXPECT_LT(titulo, cabecalho);
            EXPECT_LT(cabecalho, linha);
        }
    }
}

// On a screen's page, at a few dots a letter, text takes the room it takes on paper: a run of a text
// print job (fixed pitch) and a bold label end where they end on paper, so nothing is cut at its
// box nor runs into the value beside it.
TEST_F(PageReportTest, TextTakesOnAScreensPageTheRoomItTakesOnPaper)
{
    Font mono;
    mono.family = QStringLiteral("DejaVu Sans Mono");
    mono.fixedPitch = true;
    mono.charsPerInch = 10;
    Font rotulo = Font::sized(7, true);
    rotulo.family = QStringLiteral("Arial");
    const struct {
        const char* text;
        Font font;
    } casos[] = {{"BOLETO BANCARIO", mono}, {"RESFRIADO", mono}, {"Ordem de Entrega:", rotulo}, {"Data Entrega:", rotulo}};
    // The right end of the ink, in millimetres from the page's left edge.
    const auto fimDaTinta = [](const PageDocument& doc, double dpi) {
        const QImage page = renderPage(doc, 0, dpi);
        for (int x = page.width() - 1; x >= 0; --x)
            for (int y = 0; y < page.height(); ++y)
                if (qGray(page.pixel(x, y)) < 160)
                    return (x + 1) * 25.4 / dpi;
        return 0.0;
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.text);
        PageDocument doc(QStringLiteral("Teste"));
        // The box runs from 5 mm to the right edge of the 60 mm page, which leaves the text room
        // to end by its own width.
        doc.addPage({60, 12}).items.push_back(PageItem::textItem({5, 2, 55, 8}, QString::fromUtf8(c.text), c.font));
        // The page drawn at 600 dpi stands for paper. Screen resolutions may differ from it by two
        // of their own pixels, about 0.7 mm at 72 dpi and 0.4 mm at 120.
        const double papel = fimDaTinta(doc, 600);
        for (const double dpi : {72.0, 96.0, 120.0})
            EXPECT_NEAR(fimDaTinta(doc, dpi), papel, 2 * 25.4 / dpi) << dpi << " dpi";
    }
}

TEST_F(PageReportTest, AGroupMarkedNewPageStartsOnAPageOfItsOwn)
{
    auto ds = orders(3, 2);
    PageReport r;
    layoutOrders(r, *ds);
    r.groups[0].newPageBefore = true;
    auto doc = r.generate();
    // The 12 bands of these groups would fit on one page, so the breaks come from the setting.
    // Three pages rather than four show that the first group does not leave an empty page before
    // it.
    ASSERT_EQ(doc->pageCount(), 3);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("Cliente A")), 0);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("Cliente B")), 1);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("Cliente C")), 2);
}

TEST_F(PageReportTest, SubReportPrintsEachMastersRowsWithTheirSum)
{
    auto masters = table({{"PEDIDO", FieldType::Integer}}, {{1}, {2}});
    auto items = table({{"PEDIDO", FieldType::Integer}, {"PRODUTO", FieldType::String, 20}, {"QTDE", FieldType::Float}},
                       {{1, "Alcatra", 2.5}, {1, "Picanha", 1.25}, {2, "Cupim", 10.0}});
    PageReport r;
    r.dataSet = masters.get();
    r.detail.height = 6;
    r.detail.dataText("Ped", {0, 0, 30, 6}, QStringLiteral("PEDIDO"));
    SubReport sub;
    sub.dataSet = items.get();
    // Runs before the sub-report prints for a master row and narrows the items to the order the
    // master table stands on. Without it both orders would list the same three items.
    sub.BeforePrint = [&](SubReport&) {
        items->setFilter(QStringLiteral("PEDIDO = %1").arg(masters->fieldByName("PEDIDO")->asInteger()));
        items->setFiltered(true);
    };
    sub.detail.height = 5;
    sub.detail.dataText("Prod", {10, 0, 40, 5}, QStringLiteral("PRODUTO"));
    sub.footer.height = 5;
    ReportItem sum;
    sum.kind = ItemKind::Sum;
    sum.field = QStringLiteral("QTDE");
    sum.displayFormat = QStringLiteral("#,0.000");
    sum.rect = {60, 0, 30, 5};
    sub.footer.add(sum);
    r.subReports.push_back(std::move(sub));
    auto doc = r.generate();

    ASSERT_EQ(doc->pageCount(), 1);
    // The exact list fixes the order of printing too: master, its items, their sum. 2.5 + 1.25
    // gives "3,750", and the second sum starts again from zero, giving "10,000".
    EXPECT_EQ(doc->pageTexts(0), (QStringList{"1", "Alcatra", "Picanha", "3,750", "2", "Cupim", "10,000"}));
}

TEST_F(PageReportTest, AMemoGrowsItsBandAndPushesTheNextBandDown)
{
    const QString longText = QStringLiteral("Entregar na doca 3 pela manhã. ").repeated(12);
    // The first row's text wraps over many lines in a 60 mm box, and the second is one short word,
    // which shows where the next band begins.
    auto ds = table({{"OBS", FieldType::Memo}}, {{longText}, {"curta"}});
    PageReport r;
    r.dataSet = ds.get();
    r.detail.height = 5;
    ReportItem memo;
    memo.kind = ItemKind::Memo;
    memo.field = QStringLiteral("OBS");
    memo.rect = {0, 0, 60, 5};
    r.detail.add(memo);
    auto doc = r.generate();
    const auto& items = doc->pages().at(0).items;
    ASSERT_EQ(items.size(), 2u);
    // More than three times the 5 mm the memo was laid out with.
    EXPECT_GT(items[0].rect.height(), 15);
    EXPECT_TRUE(items[0].wordWrap);
    EXPECT_GE(items[1].rect.top(), items[0].rect.bottom() - 1e-6);
}

TEST_F(PageReportTest, BandHandlersSeeTheRowTheyPrint)
{
    auto ds = orders(1, 4);
    PageReport r;
    layoutOrders(r, *ds);
    // Rows alternate grey and white; a row of value 3 hides its value.
    bool grey = false;
    // The handler runs with the dataset on the row about to be printed. Visibility is set both
    // ways on each call, because the band is reused and a value hidden on row 3 would otherwise
    // stay hidden on row 4.
    r.detail.BeforePrint = [&](Band& band) {
        band.color = grey ? QColor(219, 219, 219) : QColor(Qt::white);
        grey = !grey;
        band.item("Val")->visible = ds->fieldByName("VALOR")->asFloat() != 3;
    };
    auto doc = r.generate();
    std::vector<QColor> fills;
    // The layout draws no boxes of its own, so the rectangles on the page are the bands' fills, in
    // printing order.
    for (const PageItem& item : doc->pages().at(0).items)
        if (item.kind == PageItem::Kind::Rect)
            fills.push_back(item.fill);
    EXPECT_EQ(fills, (std::vector<QColor>{Qt::white, QColor(219, 219, 219), Qt::white, QColor(219, 219, 219)}));
    // The group's sum is 1 + 2 + 3 + 4 = 10, so "3,00" could come from no other item than the
    // hidden one.
    EXPECT_EQ(pageOf(*doc, QStringLiteral("3,00")), -1);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("4,00")), 0);
}

TEST_F(PageReportTest, EmptyDataPrintsOnePageWithHeaderAndFooter)
{
    // No groups means no rows. The page is still made and numbered, but there is no group to
    // close, so TOTAL must not appear.
    auto ds = orders(0, 0);
    PageReport r;
    layoutOrders(r, *ds);
    auto doc = r.generate();
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_TRUE(doc->pageTexts(0).contains(QStringLiteral("Página: 1 de 1")));
    EXPECT_FALSE(doc->pageTexts(0).contains(QStringLiteral("TOTAL")));
}

TEST_F(PageReportTest, AFieldTheDatasetLacksIsAnError)
{
    auto ds = orders(1, 1);
    PageReport r;
    r.dataSet = ds.get();
    r.detail.height = 5;
    // Naming an unknown field is accepted while laying out; the error is expected from generate(),
    // when the field is looked up.
    r.detail.dataText("X", {0, 0, 10, 5}, QStringLiteral("NAO_EXISTE"));
    EXPECT_THROW(r.generate(), ReportError);
}

TEST_F(PageReportTest, APdfThatCannotBeWrittenIsAnError)
{
    PageDocument doc;
    // The document has a page, so the error must come from the folder that does not exist and not
    // from empty content.
    doc.addPage({210, 297});
    EXPECT_THROW(writePdf(doc, QStringLiteral("/no/such/folder/x.pdf")), ReportError);
}

} // namespace
} // namespace kw::report::testing
