// The listing of a list screen's grid: columns placed at their widths, landscape when they do not
// fit a portrait page, columns left out when they do not fit at all, alignment by field type and
// grid kind; and B_Print of a list screen previewing it.
#include "ScreenTestSupport.h"

#include "framework/C_Listagem5.h"
#include "framework/C_Preview.h"
#include "platform/data/DataSource.h"
#include "platform/grid/GridComponents.h"
#include "platform/grid/GridView.h"

namespace kw::report::testing {
namespace {

using data::FieldType;

// Runs a small in-memory table through a grid and a listing, then checks the result as laid-out
// bands and, in the last test, as text read back from a PDF. SetUp fills two rows and ties them to
// the data source, gridOf lays a grid over that source, and CriaRelatorio turns the grid into a
// report whose orientation, bands and printed fields are compared. Except for the grid without
// data, CriaRelatorio has to return true before the report is examined.
class ListingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        rows = table({{"CODIGO", FieldType::Integer}, {"NOME", FieldType::String, 30}, {"EMISSAO", FieldType::Date},
                      {"VALOR", FieldType::Float}},
                     {{1, "ALFA", QDate(2024, 3, 1), 10.5}, {2, "BETA", QDate(2024, 3, 2), 1234.0}});
        source.setDataSet(rows.get());
    }
    // A grid over the rows with columns of these widths (pixels), in the table's field order.
    std::unique_ptr<grid::GridView> gridOf(std::vector<int> widths, std::vector<bool> visible = {})
    {
        // Widths are matched to the four field names by position, so at most four may be given. A
        // non-empty `visible` needs an entry for each width; an empty one shows the columns.
        auto view = std::make_unique<grid::GridView>();
        const char* fields[] = {"CODIGO", "NOME", "EMISSAO", "VALOR"};
        std::vector<grid::GridColumn> columns;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            grid::GridColumn c;
            c.fieldName = QString::fromLatin1(fields[i]);
            // The caption is the field name in lower case, so a printed title ("codigo") can be
            // told from the field name that printedFields() returns ("CODIGO").
            c.caption = c.fieldName.toLower();
            c.width = widths[i];
            c.visible = visible.empty() || visible[i];
            if (c.fieldName == QLatin1String("VALOR"))
                c.displayFormat = QStringLiteral(",0.00");
            columns.push_back(c);
        }
        view->setColumns(columns);
        grid::setGridDataSource(*view, &source);
        return view;
    }
    static double left(const ReportItem& item) { return item.rect.left(); }

    // Declared before the source, so it is destroyed after the source that was handed a plain
    // pointer to it.
    std::unique_ptr<data::MemTable> rows;
    data::DataSource source;
};

TEST_F(ListingTest, ColumnsThatDoNotFitTurnThePageAndTheRestAreLeftOut)
{
    struct Case {
        const char* name;
        std::vector<int> widths;
        bool landscape;
        QStringList printed;
    };
    // A portrait band is 718 units wide, a landscape one 1047 (units of 1/96 inch).
    const Case cases[] = {
        {"fits a portrait page", {60, 200, 80, 90}, false, {"CODIGO", "NOME", "EMISSAO", "VALOR"}},
        {"wider than portrait", {60, 500, 80, 90}, true, {"CODIGO", "NOME", "EMISSAO", "VALOR"}},
        {"wider than landscape", {60, 700, 300, 90}, true, {"CODIGO", "NOME", "VALOR"}},
    };
    // The widths add up to 430, 730 and 1150. 730 passes 718 but not 1047, so turning the page is
    // enough. In the last case 60 + 700 + 300 = 1060 is already too wide, so EMISSAO is dropped,
    // yet VALOR is still tried and fits at 850.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = gridOf(c.widths);
        TF_Listagem5 listing;
        ASSERT_TRUE(listing.CriaRelatorio(*view, TF_Listagem5::GridKind::DBGrid));
        EXPECT_EQ(listing.report().landscape(), c.landscape);
        EXPECT_EQ(listing.printedFields(), c.printed);
        // Titles and data texts share their places; each column starts after the one before.
        const auto& titles = listing.report().columnHeader.items;
        const auto& texts = listing.report().detail.items;
        // The loop indexes both lists with one counter, so a difference in size has to stop the
        // test here.
        ASSERT_EQ(titles.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(titles[i].rect.left(), texts[i].rect.left());
            EXPECT_LE(texts[i].rect.right(), listing.report().bandWidth() + 1e-6);
            if (i > 0) {
                EXPECT_GE(texts[i].rect.left(), texts[i - 1].rect.right());
            }
        }
        // The footer's date and page items move right by the width gained (328 units).
        const double shift = c.landscape ? TF_Relatorio_Default5::mm(328) : 0;
        EXPECT_NEAR(left(*listing.report().pageFooter.item("QRSysData2")), TF_Relatorio_Default5::mm(656) + shift, 1e-6);
        EXPECT_NEAR(left(*listing.report().pageFooter.item("QRLabel4")), 0, 1e-6);
    }
}

TEST_F(ListingTest, AlignmentFollowsTheFieldTypeAndTheGridKind)
{
    struct Case {
        TF_Listagem5::GridKind kind;
        // CODIGO (integer), NOME (text), EMISSAO (date), VALOR (float): right-aligned?
        std::vector<bool> right;
    };
    // NOME tells the kinds apart: the same text column is left-aligned from a DBGrid and
    // right-aligned from the two view kinds.
    const Case cases[] = {{TF_Listagem5::GridKind::DBGrid, {true, false, false, true}},
                          {TF_Listagem5::GridKind::TableView, {true, true, false, true}},
                          {TF_Listagem5::GridKind::BandedTableView, {true, true, false, true}}};
    for (const Case& c : cases) {
        auto view = gridOf({60, 100, 80, 90});
        TF_Listagem5 listing;
        ASSERT_TRUE(listing.CriaRelatorio(*view, c.kind));
        std::vector<bool> right;
        for (const ReportItem& i : listing.report().detail.items)
            right.push_back(i.alignment & Qt::AlignRight);
        EXPECT_EQ(right, c.right) << int(c.kind);
    }
}

TEST_F(ListingTest, HiddenColumnsArePrintedExceptFromABandedView)
{
    for (auto [kind, printed] : {std::pair{TF_Listagem5::GridKind::DBGrid, QStringList{"CODIGO", "NOME", "EMISSAO", "VALOR"}},
                                 std::pair{TF_Listagem5::GridKind::BandedTableView, QStringList{"CODIGO", "EMISSAO", "VALOR"}}}) {
        // NOME is the hidden column; the DBGrid listing still prints it and the banded one skips
        // it.
        auto view = gridOf({60, 100, 80, 90}, {true, false, true, true});
        TF_Listagem5 listing;
        ASSERT_TRUE(listing.CriaRelatorio(*view, kind));
        EXPECT_EQ(listing.printedFields(), printed) << int(kind);
    }
}

TEST_F(ListingTest, AGridWithoutDataPrintsNothing)
{
    // This view gets neither columns nor a data source, so refusal must show both in the return
    // value and in an empty detail band.
    grid::GridView view;
    TF_Listagem5 listing;
    EXPECT_FALSE(listing.CriaRelatorio(view, TF_Listagem5::GridKind::DBGrid));
    EXPECT_TRUE(listing.report().detail.items.empty());
}

TEST_F(ListingTest, PdfOfAListingHoldsTitleRowsAndFooter)
{
    auto view = gridOf({60, 200, 80, 90});
    TF_Listagem5 listing;
    ASSERT_TRUE(listing.CriaRelatorio(*view, TF_Listagem5::GridKind::DBGrid));
    listing.setTitle(QStringLiteral("Listagem Pedidos"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listagem.pdf"));
    const auto printout = listing.generate();
    writePdf(*printout, path);
    // The picture is written just when the environment variable names a folder; the checks below
    // do not depend on it.
    if (const QByteArray shots = qgetenv("KW_SCREENSHOT_DIR"); !shots.isEmpty())
        renderPage(*printout, 0, 96).save(QString::fromLocal8Bit(shots) + QStringLiteral("/listagem.png"));
    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 1);
    // These texts also prove the formatting: 1234.0 under the mask ",0.00" must come out as
    // "1.234,00", and 1 March 2024 as "01/03/2024".
    for (const char* text : {"Listagem Pedidos", "codigo", "nome", "ALFA", "BETA", "01/03/2024", "1.234,00", "MIRANDEL Software",
                             "Emissão:", "Página:"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text;
}

} // namespace
} // namespace kw::report::testing
