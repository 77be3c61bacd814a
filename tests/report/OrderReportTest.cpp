// The order reports: each page report rendered to PDF from the print screen's queries on the demo
// orders (pages, order headers, items, sums, notes), and the print screen worked from the order
// list through real input (layout rules, preview, print to a PDF file).
#include "ReportTestSupport.h"
#include "tests/orders_list/OrderListFixture.h"

#include "framework/C_Preview.h"
#include "orders/RelatorioPedido.h"
#include "orders/U_DigitacaoPedidoParametroRelatorio.h"
#include "platform/grid/FrozenColumns.h"
#include "platform/grid/GridModel.h"
#include "platform/report/PrinterDialog.h"
#include "platform/report/TextPrintJob.h"
#include "platform/text/FloatFormat.h"

#include <QCheckBox>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QRadioButton>

namespace kw::testing {
namespace {

using report::testing::pdfPages;

// Prints demo orders in two ways and compares the output with the database. OrderReportTest skips
// the order list: telaDosPedidos stores the chosen order keys under key 2, opens the print
// screen's query restricted to them, and paginas feeds that query to a report, writes a PDF and
// returns its page texts. OrderPrintScreenTest starts at the list instead, ticks rows, and works
// the modal print screen and preview through callbacks registered before the click that opens
// them. Both share the fixture's temporary folder, and database changes are made before the query
// that has to see them is opened.
const QString kFiltroChave2 = QStringLiteral(" AND EXISTS (SELECT 1 FROM KORVO.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) ");

// The printer dialog answers as a user who prints into a PDF file.
class PdfPrinterDialog : public report::PrinterDialog {
public:
    // The counter belongs to the caller and is written through this pointer, so it has to outlive
    // the dialog.
    explicit PdfPrinterDialog(QString path, int* asked) : path_(std::move(path)), asked_(asked) {}
    bool choose(QPrinter& printer, int, QWidget*) override
    {
        // Counting the calls lets a test prove how often the printer was asked for; returning true
        // below stands for the user accepting.
        ++*asked_;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path_);
        return true;
    }

private:
    QString path_;
    int* asked_;
};

class OrderReportTest : public OrderListTest {
protected:
    void TearDown() override
    {
        // The screen goes before the base fixture is torn down. Left to the destructor, the form
        // and its queries would still be alive during that tear-down.
        tela.reset();
        OrderListTest::TearDown();
    }

    // The print screen over the orders of company 1 with these numbers, as the list hands them over.
    TF_DigitacaoPedidoParametroRelatorio& telaDosPedidos(const std::vector<int>& numeros)
    {
        // Key 2 is the one kFiltroChave2 looks up. It is cleared first so that orders chosen by an
        // earlier call do not join the new selection.
        LimpaClausulaIn(2);
        std::vector<data::Variant> chaves;
        // The filter compares SEQUENCIAL_PEDIDO, not the order number, so the numbers are
        // translated to that key within company 1.
        for (int n : numeros)
            chaves.push_back(scalar(QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM KORVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 AND NUMERO_PEDIDO = %1").arg(n)));
        InsereClausulaIn(2, chaves);
        tela.reset(ui::Form::create<TF_DigitacaoPedidoParametroRelatorio>());
        // The filter takes the place of a marker in the SQL text, which has to happen before
        // open() runs the statement.
        SubstituiTextoSQL(*tela->Q_Pedidos, QStringLiteral("/*FILTRO*/"), kFiltroChave2);
        tela->Q_Pedidos->open();
        // The reference holds until the next call of this method or TearDown, since both replace
        // the form.
        return *tela;
    }

    // The report's pages as the PDF file shows them.
    QStringList paginas(ModeloRelatorioPedido modelo, FormatoPaginaPedido formato, bool problemaCadastral = false)
    {
        // The screen must exist by now: telaDosPedidos has to be called before this method, or
        // `tela` is still null.
        data::Query& itens = *tela->Q_ItemPedido;
        data::Query& pedidos = *tela->Q_Pedidos;
        // The report calls this function to load the items of the order the query stands on. The
        // item query is closed, given the new key and opened again, so it runs afresh. After
        // generate() it stays open on the last order loaded, which the sales test uses for its
        // sums.
        RelatorioPedido relatorio(modelo, formato, pedidos, itens, [&] {
            itens.close();
            itens.paramByName(QStringLiteral("sequencial_pedido")).setValue(pedidos.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value());
            itens.open();
        }, problemaCadastral);
        // Successive calls write to the same file, so the page texts are read back before
        // returning.
        const QString path = dir.filePath(QStringLiteral("pedidos.pdf"));
        report::writePdf(*relatorio.generate(), path);
        // The copy's name holds model and format. QFile::copy does not overwrite, so of two runs
        // with the same pair the first one's copy stays.
        if (const QByteArray looks = qgetenv("KW_SCREENSHOT_DIR"); !looks.isEmpty())
            QFile::copy(path, QStringLiteral("%1/order_report_%2_%3.pdf").arg(QString::fromLocal8Bit(looks)).arg(static_cast<int>(modelo)).arg(static_cast<int>(formato)));
        return pdfPages(path);
    }

    // Expected amounts go through the program's own formatter, so they carry the separators the
    // report is compared against.
    static QString valor(double v) { return text::formatFloat(QStringLiteral("#,0.00"), v); }

    ui::FormPtr<TF_DigitacaoPedidoParametroRelatorio> tela;
    QTemporaryDir dir;
};

TEST_F(OrderReportTest, PagesFollowThePageFormatForEveryReport)
{
    struct Caso {
        ModeloRelatorioPedido modelo;
        FormatoPaginaPedido formato;
        int paginas;
        const char* tituloItens;
    };
    // With three orders, the page counts follow from the format: one page when they run on, three
    // at one per page, and two at two per page, the second page half used.
    const Caso casos[] = {
        {ModeloRelatorioPedido::Venda, FormatoPaginaPedido::Continuo, 1, "Val.Unitário"},
        {ModeloRelatorioPedido::Venda, FormatoPaginaPedido::UmPorPagina, 3, "Val.Unitário"},
        {ModeloRelatorioPedido::Venda, FormatoPaginaPedido::DoisPorPagina, 2, "Val.Unitário"},
        {ModeloRelatorioPedido::Distribuicao, FormatoPaginaPedido::Continuo, 1, "Qtde. Solicitada"},
        {ModeloRelatorioPedido::Distribuicao, FormatoPaginaPedido::DoisPorPagina, 2, "Qtde. Solicitada"},
        {ModeloRelatorioPedido::ModeloB, FormatoPaginaPedido::UmPorPagina, 3, "Total Produto"},
    };
    telaDosPedidos({1, 2, 3});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tituloItens);
        // Several cases share an item title, so the format is traced too and a failure names one
        // case.
        SCOPED_TRACE(static_cast<int>(c.formato));
        const QStringList p = paginas(c.modelo, c.formato);
        ASSERT_EQ(p.size(), c.paginas);
        const QString todas = p.join(QLatin1Char('\n'));
        // Counted over the joined pages, three headings mean that no order is lost or doubled,
        // wherever the page breaks fall.
        EXPECT_EQ(todas.count(QStringLiteral("Número Pedido:")), 3);
        EXPECT_EQ(todas.count(QString::fromUtf8(c.tituloItens)), 3);
        for (int i = 0; i < p.size(); ++i) {
            EXPECT_TRUE(p[i].contains(QStringLiteral("Pedidos de Venda")));
            EXPECT_TRUE(p[i].contains(QStringLiteral("%1 de %2").arg(i + 1).arg(p.size())));
            EXPECT_TRUE(p[i].contains(QStringLiteral("MIRANDEL Software")));
        }
    }
}

TEST_F(OrderReportTest, SalesReportShowsTheOrderItsItemsAndTheirSums)
{
    // The notes and the company's number are written before telaDosPedidos opens the query, so the
    // report reads the new values.
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET OBSERVACAO = 'ENTREGAR PELA MANHA', OBSERVACAO_NOTA = 'NF COM PEDIDO 4471' "
                        "WHERE CODIGO_EMPRESA = 1 AND NUMERO_PEDIDO = 4"));
    exec(QStringLiteral("UPDATE KORVO_FIS.EMPRESA SET CGC = '12345678000195' WHERE CODIGO_EMPRESA = 1"));
    TF_DigitacaoPedidoParametroRelatorio& t = telaDosPedidos({4});
    const QStringList p = paginas(ModeloRelatorioPedido::Venda, FormatoPaginaPedido::Continuo, true);
    ASSERT_EQ(p.size(), 1);
    const QString pagina = p[0];
    // Expected names come from the query the report printed, so the test does not fix the demo
    // data's wording.
    for (const char* campo : {"NOME_CLIENTE", "RAZAO_SOCIAL_REPRESENTANTE", "DESCRICAO_CONDICAO_PAGAMENTO", "DESCRICAO_TABELA_PRECO"})
        EXPECT_TRUE(pagina.contains(t.Q_Pedidos->fieldByName(QString::fromLatin1(campo))->asString())) << campo;
    // The fourteen stored digits 12345678000195 must come out punctuated.
    EXPECT_TRUE(pagina.contains(QStringLiteral("12.345.678/0001-95")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("ENTREGAR PELA MANHA")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("FATURAMENTO: NF COM PEDIDO 4471")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Produto com problemas cadastrais")));

    double total = 0;
    // The item query is still open on order 4, where the report's callback left it, so this adds
    // up the same rows that were printed.
    for (t.Q_ItemPedido->first(); !t.Q_ItemPedido->eof(); t.Q_ItemPedido->next())
        total += t.Q_ItemPedido->fieldByName(QStringLiteral("VALOR_TOTAL"))->asFloat();
    // A zero total would mean there were no priced items, and the comparison below would prove
    // nothing.
    ASSERT_GT(total, 0);
    // Picks the first line that begins with TOTAL, so the same amount elsewhere on the page cannot
    // satisfy the check. value(0) yields an empty string when there is no such line, which fails
    // the expectation instead of reading past the list.
    const QString linhaTotal = pagina.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^\\s*TOTAL"))).value(0);
    EXPECT_TRUE(linhaTotal.contains(valor(total))) << linhaTotal.toStdString() << " / " << valor(total).toStdString();
    for (const QString& produto : columnValues(*t.Q_ItemPedido, QStringLiteral("CODIGO_PRODUTO")))
        EXPECT_TRUE(pagina.contains(produto)) << produto.toStdString();

    // Without the first order's cadastral problem, no note.
    EXPECT_FALSE(paginas(ModeloRelatorioPedido::Venda, FormatoPaginaPedido::Continuo, false)[0].contains(QStringLiteral("problemas cadastrais")));
}

TEST_F(OrderReportTest, UnitPricesOfAnOrderPricedToThreeDecimalsShowFour)
{
    // The item of order 5 with the lowest key gets the price with three decimals. It is set first
    // because the next statement recognises it by that price and leaves it alone while the other
    // items of orders 5 and 6 become 20.
    exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 10.125 WHERE SEQUENCIAL_ITEM_PEDIDO = "
                        "(SELECT MIN(I.SEQUENCIAL_ITEM_PEDIDO) FROM KORVO_VEN.ITEM_PEDIDO I JOIN KORVO_VEN.PEDIDO P "
                        "ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO WHERE P.CODIGO_EMPRESA = 1 AND P.NUMERO_PEDIDO = 5)"));
    exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 20 WHERE SEQUENCIAL_ITEM_PEDIDO IN "
                        "(SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM KORVO_VEN.ITEM_PEDIDO I JOIN KORVO_VEN.PEDIDO P "
                        "ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO WHERE P.CODIGO_EMPRESA = 1 AND P.NUMERO_PEDIDO IN (5, 6)) "
                        "AND VALOR_UNITARIO <> 10.125"));
    telaDosPedidos({5, 6});
    for (const ModeloRelatorioPedido modelo : {ModeloRelatorioPedido::Venda, ModeloRelatorioPedido::ModeloB}) {
        // Joining with form feeds and splitting again gives one entry per page, and at one order
        // per page also one per order: order 5, then order 6.
        const QString texto = paginas(modelo, FormatoPaginaPedido::UmPorPagina).join(QLatin1Char('\f'));
        const QStringList porPedido = texto.split(QLatin1Char('\f'));
        ASSERT_EQ(porPedido.size(), 2);
        EXPECT_TRUE(porPedido[0].contains(QStringLiteral("10,1250")));
        // The whole order changes to four decimals, not just the item that needs them.
        EXPECT_TRUE(porPedido[0].contains(QStringLiteral("20,0000")));
        EXPECT_TRUE(porPedido[1].contains(QStringLiteral("20,00")));
        // Needed beside the check above, because "20,0000" contains "20,00" and would pass it.
        EXPECT_FALSE(porPedido[1].contains(QStringLiteral("20,0000")));
    }
}

TEST_F(OrderReportTest, AnOrderLongerThanAPageGoesOnWithItsSumsOnTheLastPage)
{
    const QString pedido = QStringLiteral("(SELECT SEQUENCIAL_PEDIDO FROM KORVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 AND NUMERO_PEDIDO = 1)");
    // Seventy items overflow one page. Keys run from 90000 to 90069, and 1 + MOD(key, 16) cycles
    // through products 1 to 16: 90000 gives 1, 90015 gives 16, 90016 gives 1 again.
    for (int i = 0; i < 70; ++i)
        exec(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                            "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (%1, %2, 1 + MOD(%1, 16), 2, 10, 'P', 0)")
                 .arg(90000 + i)
                 .arg(pedido));
    telaDosPedidos({1, 2});
    const QStringList p = paginas(ModeloRelatorioPedido::Distribuicao, FormatoPaginaPedido::Continuo);
    ASSERT_GE(p.size(), 2);
    const QString todas = p.join(QLatin1Char('\n'));
    // Two headings for two orders: the long order's continuation does not print its heading again.
    EXPECT_EQ(todas.count(QStringLiteral("Número Pedido:")), 2);
    // The sum is taken from the table, so it covers the order's own items besides the 70 x 2 = 140
    // added here.
    const double quantidade = scalar(QStringLiteral("SELECT SUM(QUANTIDADE) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + pedido).toDouble();
    EXPECT_TRUE(todas.contains(text::formatFloat(QStringLiteral("#,0.000"), quantidade)));
    // The sums must wait for the last item, which falls after the first page break.
    EXPECT_FALSE(p[0].contains(QStringLiteral("TOTAL")));
}

// ---- the print screen from the order list, through real input ----

class OrderPrintScreenTest : public OrderReportTest {
protected:
    // A function rather than a pointer is handed to whenShownModally, because the window does not
    // exist yet when the callback is registered.
    static QWidget* telaRelatorio() { return F_DigitacaoPedidoParametroRelatorio.data(); }
    static QWidget* preview() { return F_Preview; }
    QRadioButton* opcao(ui::RadioGroup* grupo, const QString& texto)
    {
        for (QRadioButton* b : grupo->findChildren<QRadioButton*>())
            if (b->text() == texto)
                return b;
        // Records the failure and returns null, so a wrong caption is named in the test's output.
        ADD_FAILURE() << "no option " << texto.toStdString();
        return nullptr;
    }
    // Ticks "Imprime" of a row of the list: a click on its cell, then Space.
    void marca(TF_DigitacaoPedido& l, int linha) { toggleCheck(*l.grd_Pedido, linha, QStringLiteral("SELECIONA")); }
};

TEST_F(OrderPrintScreenTest, TheListPrintsTheTickedOrdersAfterTheLayoutRules)
{
    TF_DigitacaoPedido& l = showList();
    searchLastMonths(l);
    activate(&l);
    // Grid rows count from 0 and setRecNo from 1: rows 0 and 2 are records 1 and 3, and record 2
    // stays unticked.
    marca(l, 0);
    marca(l, 2);
    l.MainTable->first();
    const QString primeiro = l.MainTable->fieldByName(QStringLiteral("NUMERO_PEDIDO"))->asString();
    l.MainTable->setRecNo(3);
    const QString terceiro = l.MainTable->fieldByName(QStringLiteral("NUMERO_PEDIDO"))->asString();
    // Reading this number leaves the table on record 2, so the unticked order is the current one
    // when the list is printed. The ticks, not the current record, have to decide what is printed.
    const QString segundo = [&] {
        l.MainTable->setRecNo(2);
        return l.MainTable->fieldByName(QStringLiteral("NUMERO_PEDIDO"))->asString();
    }();

    const QString pdf = dir.filePath(QStringLiteral("impresso.pdf"));
    int perguntas = 0;
    // The previous dialog is kept and put back after printing, so that this one does not outlive
    // the counter it points to.
    auto anterior = report::installPrinterDialog(std::make_unique<PdfPrinterDialog>(pdf, &perguntas));
    QStringList previstos;
    bool aberta = false;
    // Registered before B_Print is clicked, since that click does not return until the modal
    // screen is closed. The callback therefore has to end with B_Sair.
    whenShownModally(telaRelatorio, [&] {
        auto* t = F_DigitacaoPedidoParametroRelatorio.data();
        aberta = true;
        EXPECT_EQ(t->lblEmpresa->text(), l.Q_Empresa->fieldByName(QStringLiteral("RAZAO_SOCIAL"))->asString());
        EXPECT_FALSE(t->CheckBox2->isEnabled());
        click(opcao(t->RadioGroup1, QStringLiteral("Distribuição")));
        EXPECT_TRUE(t->CheckBox2->isEnabled());
        // The dot-matrix layout goes on sheets of two orders; a continuous form is refused for it.
        click(opcao(t->RadioGroup1, QStringLiteral("Venda (Matricial)")));
        EXPECT_FALSE(t->CheckBox2->isEnabled());
        // Choosing the dot-matrix layout moves the page format to index 2, two orders per page.
        EXPECT_EQ(t->RadioGroup2->itemIndex(), 2);
        // The message is announced before the click that raises it; afterwards the format must
        // still be at index 2.
        dialogs->expect(QStringLiteral("Opção não permitida para \"Venda (Matricial)\""));
        click(opcao(t->RadioGroup2, QStringLiteral("Contínuo")));
        EXPECT_EQ(t->RadioGroup2->itemIndex(), 2);
        saveScreenshot(*t, QStringLiteral("order_report_screen"));

        // "&Visualiza" shows the dot-matrix text of both orders in the preview; Esc closes it.
        whenShownModally(preview, [&] {
            // The dot-matrix layout reaches the preview as a text print job, while the other
            // layouts previewed in these tests arrive as a PageDocument.
            auto* job = dynamic_cast<const report::TextPrintJob*>(F_Preview->pages());
            ASSERT_NE(job, nullptr);
            // pageLines counts pages from 1, hence i + 1; pageTexts of a PageDocument counts from
            // 0.
            for (int i = 0; i < job->pageCount(); ++i)
                previstos << job->pageLines(i + 1).join(QLatin1Char('\n'));
            pick(F_Preview->AdrockComboBox1, QStringLiteral("100%"));
            saveScreenshot(*F_Preview, QStringLiteral("order_report_dot_matrix_preview"));
            press(QStringLiteral("Escape"));
        });
        click(t->B_Visualiza);

        // "&Imprime" with the sales layout: the printer chosen, the sales report printed.
        activate(t);
        click(opcao(t->RadioGroup1, QStringLiteral("Venda")));
        EXPECT_EQ(t->RadioGroup1->itemIndex(), 0);
        click(opcao(t->RadioGroup2, QStringLiteral("Um por Página")));
        EXPECT_EQ(t->RadioGroup2->itemIndex(), 1);
        click(t->B_Imprime);
        click(t->B_Sair);
    });
    click(l.B_Print);
    report::installPrinterDialog(std::move(anterior));
    // Without this flag the test could pass with the callback never run, and its checks never
    // made.
    EXPECT_TRUE(aberta);
    EXPECT_EQ(F_DigitacaoPedidoParametroRelatorio.data(), nullptr);

    ASSERT_EQ(previstos.size(), 1);  // two orders on one 66-line sheet
    EXPECT_TRUE(previstos[0].contains(QStringLiteral("PEDIDO ") + primeiro));
    EXPECT_TRUE(previstos[0].contains(QStringLiteral("PEDIDO ") + terceiro));
    // The space after the number keeps a longer number with the same beginning from matching:
    // "PEDIDO 1" would also be found in "PEDIDO 12".
    EXPECT_FALSE(previstos[0].contains(QStringLiteral("PEDIDO ") + segundo + QLatin1Char(' ')));

    // The item level still shows the items of an order that was not printed.
    const grid::GridRowSource* itens = l.grd_Pedido->model()->detailRows(1);
    ASSERT_NE(itens, nullptr);
    EXPECT_EQ(itens->rowCount(),
              scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO I JOIN KORVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
                                    "WHERE P.CODIGO_EMPRESA = 1 AND P.NUMERO_PEDIDO = ") + segundo).toInt());

    // One question in total: the preview did not ask for a printer, and B_Imprime asked once.
    EXPECT_EQ(perguntas, 1);
    const QStringList p = pdfPages(pdf);
    // Two ticked orders at one per page make two pages.
    ASSERT_EQ(p.size(), 2);
    EXPECT_TRUE(p.join(QString()).contains(QStringLiteral("Número Pedido:"))) << p.join(QString()).toStdString();
    EXPECT_EQ(p.join(QString()).count(QStringLiteral("Número Pedido:")), 2);
}

TEST_F(OrderPrintScreenTest, DistributionOfOnlyTheOrdersNotPrintedLeavesThePrintedOnesOut)
{
    TF_DigitacaoPedido& l = showList();
    searchLastMonths(l);
    activate(&l);
    marca(l, 0);
    marca(l, 1);
    l.MainTable->first();
    const QString impresso = l.MainTable->fieldByName(QStringLiteral("NUMERO_PEDIDO"))->asString();
    // The flag is set in the database after the list was loaded, so the print screen has to find
    // it by its own query.
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET IMPRESSO = 1 WHERE CODIGO_EMPRESA = 1 AND NUMERO_PEDIDO = ") + impresso);
    l.MainTable->setRecNo(2);
    const QString naoImpresso = l.MainTable->fieldByName(QStringLiteral("NUMERO_PEDIDO"))->asString();
    QStringList textos;
    whenShownModally(telaRelatorio, [&] {
        auto* t = F_DigitacaoPedidoParametroRelatorio.data();
        // The layout comes first, because the check box is enabled by choosing "Distribuição".
        click(opcao(t->RadioGroup1, QStringLiteral("Distribuição")));
        click(t->CheckBox2);
        whenShownModally(preview, [&] {
            auto* doc = dynamic_cast<const report::PageDocument*>(F_Preview->pages());
            ASSERT_NE(doc, nullptr);
            for (int i = 0; i < doc->pageCount(); ++i)
                textos << doc->pageTexts(i);
            press(QStringLiteral("Escape"));
        });
        click(t->B_Visualiza);
        click(t->B_Sair);
    });
    click(l.B_Print);
    // The list holds whole text items, so count and contains compare complete texts here; an order
    // number cannot match as part of a longer one.
    EXPECT_EQ(textos.count(QStringLiteral("Número Pedido:")), 1);
    EXPECT_TRUE(textos.contains(naoImpresso));
    EXPECT_FALSE(textos.contains(impresso));
    EXPECT_TRUE(textos.contains(QStringLiteral("Qtde. Solicitada")));
}

TEST_F(OrderPrintScreenTest, AModelBCompanyPrintsTheModelBReportWhateverIsChosen)
{
    // Set before the list is opened. The screen must then start at the first layout and one order
    // per page, with both groups locked.
    exec(QStringLiteral("UPDATE KORVO_VEN.PARAMETROS SET MODELO_IMPRESSAO_PEDIDO = 'B' WHERE CODIGO_EMPRESA = 1"));
    TF_DigitacaoPedido& l = showList();
    searchLastMonths(l);
    activate(&l);
    bool aberta = false;
    QStringList textos;
    // No row is ticked in this test, and the print screen is still expected to open with a preview
    // to show.
    whenShownModally(telaRelatorio, [&] {
        auto* t = F_DigitacaoPedidoParametroRelatorio.data();
        aberta = true;
        EXPECT_EQ(t->RadioGroup1->itemIndex(), 0);
        EXPECT_EQ(t->RadioGroup2->itemIndex(), 1);
        EXPECT_FALSE(t->RadioGroup1->isEnabled());
        EXPECT_FALSE(t->RadioGroup2->isEnabled());
        whenShownModally(preview, [&] {
            auto* doc = dynamic_cast<const report::PageDocument*>(F_Preview->pages());
            ASSERT_NE(doc, nullptr);
            for (int i = 0; i < doc->pageCount(); ++i)
                textos << doc->pageTexts(i);
            saveScreenshot(*F_Preview, QStringLiteral("order_report_preview_page_width"));
            pick(F_Preview->AdrockComboBox1, QStringLiteral("Página Inteira"));
            saveScreenshot(*F_Preview, QStringLiteral("order_report_preview_whole_page"));
            press(QStringLiteral("Escape"));
        });
        click(t->B_Visualiza);
        click(t->B_Sair);
    });
    click(l.B_Print);
    EXPECT_TRUE(aberta);
    for (const char* titulo : {"Total Item", "Peso Líquido", "Emissão:", "Usuário: ", "Tabela de Preço:"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(titulo))) << titulo;
    EXPECT_TRUE(textos.contains(l.MainTable->fieldByName(QStringLiteral("USUARIO_DIGITACAO"))->asString()));
}

} // namespace
} // namespace kw::testing
