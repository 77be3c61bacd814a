// The stock query worked as a clerk works it, on the demo data: text typed into the focused
// control, clicks at the buttons and at the grids' cells, keys in the product view. Nothing is set
// through a widget's API here.
#include "tests/stock/StockFixture.h"

#include "orders/TelasPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/report/PrinterDialog.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"
#include "framework/C_Preview.h"
#include "tests/report/PdfText.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeView>

namespace kw::testing {
namespace {

class StockScreenTest : public StockTest {
protected:
    // The memo's text replaced by typing, as a clerk does, then the search button.
    void searchWarehouses(TF_ConsultaEstoqueVendas& s, const QString& lines)
    {
        click(s.Memo1);
        press(QStringLiteral("Ctrl+A"));
        press(QStringLiteral("Delete"));
        const QStringList all = lines.split(QLatin1Char('\n'));
        for (int i = 0; i < all.size(); ++i) {
            if (i > 0) press(QStringLiteral("Return"));
            typeChars(all[i]);
        }
        click(s.B_Localiza);
    }
    QStringList inList(int key)
    {
        QStringList out;
        auto q = libraryQuery(QStringLiteral("SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE = %1 ORDER BY NUMERO").arg(key));
        for (q->open(); !q->eof(); q->next()) out << q->field(0)->asString();
        return out;
    }
};

TEST_F(StockScreenTest, OpensOnThePhysicalStockOfTheDefaultWarehouseAndLists)
{
    TF_ConsultaEstoqueVendas& s = shown();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Consulta de Estoque"));
    EXPECT_EQ(s.RG_BaseEstoque->itemIndex(), 0);
    EXPECT_EQ(s.Memo1->toPlainText(), QStringLiteral("1"));
    EXPECT_EQ(s.cxDataEntrega->date(), DataHoraServidor().date().addDays(30));
    EXPECT_TRUE(s.B_Imprimir->isVisible());
    EXPECT_TRUE(s.PnlDataEntrega->isVisible());
    EXPECT_TRUE(s.b_AtualizarEstoque->isVisible()) << "the demo runs the stock job from the screen";
    EXPECT_TRUE(s.grdFamiliaGrupo->bandVisible(1));
    EXPECT_FALSE(s.grdFamiliaGrupo->bandVisible(7));
    EXPECT_FALSE(s.grdPedidos->columnVisible(QStringLiteral("USUARIO_DIGITACAO")));
    EXPECT_EQ(inList(1), QStringList{QStringLiteral("1")});

    // Every finished product lies in warehouse 1: all are listed, one row per company with stock.
    const QStringList codes = values(*s.Q_Consulta, "CODIGO_PRODUTO");
    EXPECT_EQ(codes.count(QStringLiteral("1003")), 2) << "product 3 has stock in the first and the second company";
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), 16);
    // Grouped by family and line, every group open.
    const QList<QModelIndex> listed = ListedRows(*s.grdFamiliaGrupo);
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_TRUE(s.grdFamiliaGrupo->model()->isGroup(listed.front()));
    QString caption;
    for (int c = 0; c < s.grdFamiliaGrupo->model()->columnCount(); ++c) caption += listed.front().siblingAtColumn(c).data().toString();
    EXPECT_TRUE(caption.contains(QStringLiteral("CORTES BOVINOS"))) << caption.toStdString();
    int dataRows = 0;
    for (const QModelIndex& row : listed) dataRows += s.grdFamiliaGrupo->model()->isGroup(row) ? 0 : 1;
    EXPECT_EQ(dataRows, s.Q_Consulta->recordCount());

    // The order items of the focused product are those of its open orders.
    const double pending = scalar(QStringLiteral(
        "SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO IT JOIN KORVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO"
        " JOIN KORVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO WHERE PR.CODIGO_PRODUTO = '%1'"
        " AND P.SITUACAO IN ('E', 'A') AND P.CODIGO_EMPRESA = 1 AND (IT.MODO_EMBARQUE = 'B' OR NVL(P.EXPEDIDO, 0) = 0)")
                                   .arg(s.Q_Consulta->fieldByName(QStringLiteral("CODIGO_PRODUTO"))->asString())).toDouble();
    EXPECT_EQ(s.Q_ConsultaDetalhe->recordCount(), static_cast<int>(pending));
    screenshot(s, QStringLiteral("stock_query"));
}

TEST_F(StockScreenTest, WarehouseMemoDecidesWhatIsSearched)
{
    TF_ConsultaEstoqueVendas& s = shown();
    // A code twice and a code that is no warehouse: each valid code once, the other skipped.
    searchWarehouses(s, QStringLiteral("2\n2\n999"));
    EXPECT_EQ(inList(1), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(s.Q_ConsultaDetalhe->isEmpty() || values(*s.Q_ConsultaDetalhe, "CODIGO_EMPRESA").count(QStringLiteral("2")) ==
                                                      s.Q_ConsultaDetalhe->recordCount());

    // An empty memo searches warehouse 0: nothing at all.
    searchWarehouses(s, QString());
    EXPECT_EQ(inList(1), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(s.Q_Consulta->isEmpty());
    EXPECT_TRUE(s.Q_ConsultaDetalhe->isEmpty());

    // A line that is no number ends the search with the conversion error.
    searchWarehouses(s, QStringLiteral("1\nabc"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("abc")));
    errors.clear();
}

// The product view keeps its focus and selection across a search, found again by the product's key.
TEST_F(StockScreenTest, SearchKeepsTheFocusedProduct)
{
    TF_ConsultaEstoqueVendas& s = shown();
    grid::GridView& view = *s.grdFamiliaGrupo;
    clickProduct(view, QStringLiteral("1014"));
    ASSERT_EQ(s.Q_Consulta->fieldByName(QStringLiteral("CODIGO_PRODUTO"))->asString(), QStringLiteral("1014"));
    const QStringList items = values(*s.Q_ConsultaDetalhe, "CHAVE");

    exec(QStringLiteral("UPDATE KORVO_PCP.LOTE_ENTRADA SET QUANTIDADE = QUANTIDADE + 1 WHERE SEQUENCIAL_PRODUTO = 14"));
    click(s.B_Localiza);
    EXPECT_EQ(s.Q_Consulta->fieldByName(QStringLiteral("CODIGO_PRODUTO"))->asString(), QStringLiteral("1014"));
    EXPECT_EQ(view.tree()->currentIndex().siblingAtColumn(0), productRow(view, QStringLiteral("1014")));
    EXPECT_TRUE(view.tree()->selectionModel()->isRowSelected(view.tree()->currentIndex().row(), view.tree()->currentIndex().parent()));
    EXPECT_EQ(values(*s.Q_ConsultaDetalhe, "CHAVE"), items) << "the order items follow the refound product";

    // Keys move the focus on; the next search finds the new one.
    press(QStringLiteral("Down"));
    const QString next = s.Q_Consulta->fieldByName(QStringLiteral("CODIGO_PRODUTO"))->asString();
    click(s.B_Localiza);
    EXPECT_EQ(s.Q_Consulta->fieldByName(QStringLiteral("CODIGO_PRODUTO"))->asString(), next);
}

// A search opens every group, and a key released in the view rewrites the product row's figures
// when its order items no longer add up to them.
TEST_F(StockScreenTest, GroupsOpenAndAReleasedKeyRefreshesTheProductRow)
{
    TF_ConsultaEstoqueVendas& s = shown();
    grid::GridView& view = *s.grdFamiliaGrupo;
    click(s.B_Localiza);
    for (const QModelIndex& row : ListedRows(view))
        if (view.model()->isGroup(row)) {
            EXPECT_TRUE(view.tree()->isExpanded(row)) << "a search opens every group";
        }

    clickProduct(view, QStringLiteral("1001"));
    const double before = s.Q_Consulta->fieldByName(QStringLiteral("PEDIDO_CAIXA"))->asFloat();
    ASSERT_FALSE(s.Q_ConsultaDetalhe->isEmpty());
    // Another order of the product arrives; the order items are read again, the row not yet.
    exec(QStringLiteral("INSERT INTO KORVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, DATA_EMISSAO,"
                        " DATA_ENTREGA, EXPEDIDO) VALUES (9001, 9001, 1, 1, 'A', TRUNC(SYSDATE), TRUNC(SYSDATE) + 1, 0)"));
    exec(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
                        " TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO, PESO_MEDIO_ESTOQUE) VALUES (9001, 9001, 1, 50, 'P', 'L', 0, 1.2)"));
    s.Q_ConsultaDetalhe->close();
    s.Q_ConsultaDetalhe->open();
    press(QStringLiteral("Shift"));
    EXPECT_DOUBLE_EQ(s.Q_Consulta->fieldByName(QStringLiteral("PEDIDO_CAIXA"))->asFloat(), before + 50);
    EXPECT_EQ(s.Q_Consulta->updateStatus(), data::UpdateStatus::Modified) << "the change stays in the query's local cache";
}

TEST_F(StockScreenTest, CellColoursFollowTheValues)
{
    exec(QStringLiteral("INSERT INTO KORVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, DATA_EMISSAO,"
                        " DATA_ENTREGA, EXPEDIDO) VALUES (9002, 9002, 1, 1, 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 0)"));
    exec(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
                        " TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO) VALUES (9002, 9002, 16, 9999, 'U', 'L', 0)"));
    TF_ConsultaEstoqueVendas& s = shown();
    grid::GridView& view = *s.grdFamiliaGrupo;
    const QModelIndex row = productRow(view, QStringLiteral("1016"));
    ASSERT_TRUE(row.isValid());
    const auto colours = [&](const char* field) {
        const int column = view.model()->modelColumn(view.columnOfField(QString::fromLatin1(field)));
        return view.cellColors(row.siblingAtColumn(column));
    };
    EXPECT_EQ(colours("DISPONIVEL_CAIXA_PRODUCAO").value(QStringLiteral("text")).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(colours("DISPONIVEL_CAIXA_PRODUCAO").value(QStringLiteral("background")).value<QColor>(), QColor(196, 196, 255));
    EXPECT_EQ(colours("ESTOQUE_CAIXA").value(QStringLiteral("text")).value<QColor>(), QColor(Qt::black));
}

TEST_F(StockScreenTest, BaseSwitchIsStoredAndShowsTheQuota)
{
    TF_ConsultaEstoqueVendas& s = shown();
    const QList<QRadioButton*> buttons = s.RG_BaseEstoque->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 2);
    click(buttons[1]);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BASE_ESTOQUE_COMERCIAL FROM KORVO_RH.FUNCIONARIO WHERE USERNAME = 'ADMIN'")).toString(),
              QStringLiteral("C"));
    EXPECT_FALSE(s.B_Imprimir->isVisible());
    EXPECT_FALSE(s.PnlDataEntrega->isVisible());
    EXPECT_TRUE(s.grdFamiliaGrupo->bandVisible(7));
    EXPECT_FALSE(s.grdFamiliaGrupo->bandVisible(1));
    EXPECT_TRUE(s.grdPedidos->columnVisible(QStringLiteral("USUARIO_DIGITACAO")));
    // The first company's quota of today: eight products, what is left after the sales.
    EXPECT_EQ(s.Q_Consulta->recordCount(), 8);
    s.Q_Consulta->first();
    EXPECT_DOUBLE_EQ(s.Q_Consulta->fieldByName(QStringLiteral("COTA_CAIXA"))->asFloat() -
                         s.Q_Consulta->fieldByName(QStringLiteral("COTA_CAIXA_VENDA"))->asFloat(),
                     s.Q_Consulta->fieldByName(QStringLiteral("COTA_CAIXA_DISPONIVEL"))->asFloat());

    // Back to the physical stock: the "Disponível" band follows the box, which kept its tick.
    click(buttons[0]);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BASE_ESTOQUE_COMERCIAL FROM KORVO_RH.FUNCIONARIO WHERE USERNAME = 'ADMIN'")).toString(),
              QStringLiteral("F"));
    EXPECT_TRUE(s.B_Imprimir->isVisible());
    EXPECT_FALSE(s.grdFamiliaGrupo->bandVisible(5));
    EXPECT_TRUE(s.grdFamiliaGrupo->bandVisible(6));
    click(s.ckbProducao_Disponivel);
    EXPECT_TRUE(s.grdFamiliaGrupo->bandVisible(5));
    EXPECT_FALSE(s.grdFamiliaGrupo->bandVisible(6));
    click(buttons[1]);
    EXPECT_FALSE(s.grdFamiliaGrupo->bandVisible(5));
    click(buttons[0]);
    EXPECT_TRUE(s.grdFamiliaGrupo->bandVisible(5)) << "the ticked box keeps its band";
    EXPECT_FALSE(s.grdFamiliaGrupo->bandVisible(6));
}

// Switching the base back and forth shows every figure column of the base at its width, with its
// footer sum drawn under it: a band hidden once comes back whole.
TEST_F(StockScreenTest, BaseSwitchShowsTheFiguresAndTheirSums)
{
    TF_ConsultaEstoqueVendas& s = shown();
    grid::GridView& view = *s.grdFamiliaGrupo;
    const QList<QRadioButton*> buttons = s.RG_BaseEstoque->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 2);
    QWidget* footer = nullptr;
    for (QWidget* w : view.findChildren<QWidget*>())
        if (w->metaObject()->indexOfProperty("shownTexts") >= 0) footer = w;
    ASSERT_NE(footer, nullptr);
    // The footer sums drawn, whole, between the column's edges.
    const auto sumShown = [&](const char* field) {
        const int section = view.model()->modelColumn(view.columnOfField(QString::fromLatin1(field)));
        const QRect cell = view.tree()->visualRect(view.model()->index(0, section));
        const int left = footer->mapFromGlobal(view.tree()->viewport()->mapToGlobal(cell.topLeft())).x();
        for (const QVariant& t : footer->property("shownTexts").toList()) {
            const QVariantMap m = t.toMap();
            if (!m.value(QStringLiteral("cut")).toBool() && m.value(QStringLiteral("left")).toInt() >= left &&
                m.value(QStringLiteral("right")).toInt() <= left + cell.width() && !m.value(QStringLiteral("text")).toString().isEmpty())
                return true;
        }
        return false;
    };
    const auto figuresShown = [&](std::initializer_list<const char*> fields) {
        view.tree()->scrollTo(view.model()->index(0, 0));
        for (const char* field : fields) {
            SCOPED_TRACE(field);
            EXPECT_TRUE(view.columnVisible(QString::fromLatin1(field)));
            EXPECT_GE(view.columnWidth(QString::fromLatin1(field)), 40) << "the column is drawn at its width";
            view.tree()->scrollTo(view.model()->index(0, view.model()->modelColumn(view.columnOfField(QString::fromLatin1(field)))));
            userinput::settle();
            EXPECT_TRUE(sumShown(field)) << "its sum stands under it";
        }
    };
    const std::initializer_list<const char*> quota = {"COTA_PESO", "COTA_CAIXA", "COTA_PESO_VENDA", "COTA_CAIXA_DISPONIVEL"};
    const std::initializer_list<const char*> physical = {"ESTOQUE_PESO", "ESTOQUE_CAIXA", "PEDIDO_PESO", "PESO_BLOQUEADO",
                                                         "DISPONIVEL_CAIXA_PRODUCAO"};
    figuresShown(physical);
    click(buttons[1]);
    figuresShown(quota);
    screenshot(s, QStringLiteral("stock_query_quota"));
    click(buttons[0]);
    figuresShown(physical);
    click(buttons[1]);
    figuresShown(quota);
}

// The stock update reports what really happened: a broken job is an error, never "concluído".
TEST_F(StockScreenTest, StockUpdateReportsItsOutcome)
{
    TF_ConsultaEstoqueVendas& s = shown();
    const QString title = QStringLiteral(".:: Advertência ::.");
    dialogs->expect(QStringLiteral("Deseja executar o processo de atualização do estoque?"), ui::mrYes);
    dialogs->expect(QStringLiteral("Procedimento de atualização do Estoque concluído."), ui::mrOk);
    click(s.b_AtualizarEstoque);
    EXPECT_EQ(dialogs->messages().back().caption, title);
    EXPECT_EQ(dialogs->messages().back().icon, ui::MsgIcon::Information);
    EXPECT_EQ(s.lbl_ultimaAtualizacaoJob->text().left(10), DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy")));

    exec(QStringLiteral("UPDATE DBA_JOBS SET BROKEN = 'Y'"));
    dialogs->expect(QStringLiteral("Deseja executar o processo de atualização do estoque?"), ui::mrYes);
    dialogs->answer(ui::mrOk);
    click(s.b_AtualizarEstoque);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Ocorreu algum erro na atualização do Estoque."))) << dialogs->lastText().toStdString();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("suspenso"))) << "the job's own reason follows";
    EXPECT_EQ(dialogs->messages().back().icon, ui::MsgIcon::Error);
    EXPECT_EQ(dialogs->messages().back().caption, title);
    const QString lastRun = s.lbl_ultimaAtualizacaoJob->text();

    dialogs->expect(QStringLiteral("Deseja executar o processo de atualização do estoque?"), ui::mrNo);
    exec(QStringLiteral("UPDATE DBA_JOBS SET BROKEN = 'N', LAST_DATE = NULL"));
    click(s.b_AtualizarEstoque);
    EXPECT_TRUE(data::isNull(scalar(QStringLiteral("SELECT LAST_DATE FROM DBA_JOBS")))) << "No runs nothing";
    EXPECT_EQ(s.lbl_ultimaAtualizacaoJob->text(), lastRun);
}

TEST_F(StockScreenTest, RefreshTimerSearchesOnlyWithRows)
{
    TF_ConsultaEstoqueVendas& s = shown();
    click(s.B_LigaTimer);
    EXPECT_TRUE(s.TimerAtualiacaoAuto->isActive());
    EXPECT_EQ(s.TimerAtualiacaoAuto->interval(), 45000);
    EXPECT_EQ(s.lblAtualizacaoAutomatica->text(), QStringLiteral("Ativada de 1 em 1 minuto"));
    // A tick while the product list is empty does nothing, even with other warehouses in the memo.
    searchWarehouses(s, QString());
    click(s.Memo1);
    typeChars(QStringLiteral("1"));
    s.TimerAtualiacaoAutoTimer();  // a tick of the timer
    EXPECT_TRUE(s.Q_Consulta->isEmpty());
    click(s.B_Localiza);
    ASSERT_FALSE(s.Q_Consulta->isEmpty());
    exec(QStringLiteral("DELETE FROM KORVO_PCP.LOTE_ENTRADA WHERE SEQUENCIAL_PRODUTO = 2"));
    const int before = s.Q_Consulta->recordCount();
    s.TimerAtualiacaoAutoTimer();  // a tick of the timer
    EXPECT_LT(s.Q_Consulta->recordCount(), before + 1);
    click(s.B_LigaTimer);
    EXPECT_FALSE(s.TimerAtualiacaoAuto->isActive());
    EXPECT_EQ(s.lblAtualizacaoAutomatica->text(), QStringLiteral("Desativada"));
}


// A printer service that prints to a PDF file, as the user's PDF printer does.
class PdfPrinter : public report::PrinterDialog {
public:
    explicit PdfPrinter(QString path) : path_(std::move(path)) {}
    bool choose(QPrinter& printer, int, QWidget*) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path_);
        return true;
    }

private:
    QString path_;
};

// The report lists every product the search found (taken from the rows, so also those of the closed
// first family), with the sums of each line and family, the warehouse list as typed and the delivery date.
TEST_F(StockScreenTest, StockReportToPdf)
{
    TF_ConsultaEstoqueVendas& s = shown();
    searchWarehouses(s, QStringLiteral("1\n 4\n"));
    // The first family closed by the clerk still prints whole.
    grid::GridView& view = *s.grdFamiliaGrupo;
    const QModelIndex family = view.model()->index(0, 0);
    ASSERT_TRUE(view.model()->isGroup(family));
    // A click on its expand mark, beside the caption in the fixed band's overlay.
    QTreeView* fixed = nullptr;
    for (QTreeView* other : view.findChildren<QTreeView*>())
        if (other != view.tree() && other->isVisible())
            fixed = other;
    ASSERT_NE(fixed, nullptr);
    const QRect caption = fixed->visualRect(family.siblingAtColumn(view.tree()->treePosition()));
    ASSERT_EQ(userinput::click(fixed->viewport(), QPoint(caption.left() - view.tree()->indentation() / 2, caption.center().y())), QString());
    userinput::settle();
    ASSERT_FALSE(view.tree()->isExpanded(family)) << "the first family closed";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("estoque.pdf"));
    auto previous = report::installPrinterDialog(std::make_unique<PdfPrinter>(path));
    whenModal([&] {
        activate(F_Preview);
        ASSERT_TRUE(waitFor([] { return F_Preview && F_Preview->pages(); }, "the report laid out"));
        screenshot(*F_Preview, QStringLiteral("stock_report_preview"));
        click(F_Preview->B_Imprime);
        click(F_Preview->B_Sair);
    });
    click(s.B_Imprimir);
    report::installPrinterDialog(std::move(previous));

    const QString text = report::testing::pdfText(path);
    for (const char* expected : {"Relatório de Estoque de Vendas", "Almoxarifado:", "1, 4", "Entrega Programada até:", "Família :",
                                 "1 - CORTES BOVINOS", "Linha :", "Total Linha", "Total Família", "PICANHA BOVINA RESFRIADA",
                                 "Korvo - Sistemas Corporativos", "Pag.:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(text.contains(s.cxDataEntrega->text()));
    // Every product of the first family is printed, not only its first.
    for (const char* product : {"ALCATRA BOVINA RESFRIADA", "CONTRAFILE BOVINO RESFRIADO", "CUPIM BOVINO RESFRIADO"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(product))) << product;
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO.CLAUSULA_IN WHERE CHAVE = 99")).toInt(), 16);
}

// The warehouse search lists the company's other active warehouses; the ticked ones join the memo.
TEST_F(StockScreenTest, MultiSelectWarehouseSearch)
{
    exec(QStringLiteral("INSERT INTO KORVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, ATIVO, CODIGO_EMPRESA) VALUES (6, 'CAMARA DE CONGELADOS', 1, 1)"));
    exec(QStringLiteral("INSERT INTO KORVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, ATIVO, CODIGO_EMPRESA) VALUES (7, 'EXPEDICAO', 1, 1)"));
    TF_ConsultaEstoqueVendas& s = shown();
    whenModal([&] {
        TF_PesquisaGlobal5Report& f = *F_PesquisaGlobal5Report;
        activate(&f);
        EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("Descrição"));
        EXPECT_EQ(f.ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_TRUE(f.chkAtivos->isChecked());
        EXPECT_FALSE(f.chkInativos->isChecked());
        EXPECT_EQ(values(*f.Query, "Código"), (QStringList{QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("7")}))
            << "the warehouse in the memo and the inactive one are not offered";
        // Both boxes unticked: nothing to search.
        dialogs->expect(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        click(f.chkAtivos);
        click(f.chkAtivos);
        QTreeView* tree = f.cxGrid1DBTableView1->tree();
        for (const int row : {0, 2}) {
            clickCell(tree, row, 0);
            press(QStringLiteral("Space"));
        }
        EXPECT_EQ(values(*f.Query, "SEL"), (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")}));
        click(f.b_InverterSelecao);
        click(f.b_InverterSelecao);
        click(f.B_OK);
    });
    click(s.b_Almoxarifado);
    EXPECT_EQ(s.Memo1->toPlainText(), QStringLiteral("1\n4\n7"));
    EXPECT_TRUE(F_PesquisaGlobal5Report->parametrosPesquisa.Sql.isEmpty()) << "the parameters are reset after use";

    // F3 in the memo opens the search too; the one warehouse left is taken at once.
    click(s.Memo1);
    press(QStringLiteral("F3"));
    EXPECT_EQ(s.Memo1->toPlainText(), QStringLiteral("1\n4\n7\n6"));
}

// The order detail opens the focused item's order through an order list restricted to it; a
// change made there brings the items and the product row up to date without a new search. The
// refresh timer's search waits while the order screen is up.
TEST_F(StockScreenTest, OrderDetailAndBack)
{
    TF_ConsultaEstoqueVendas& s = shown();
    grid::GridView& view = *s.grdFamiliaGrupo;
    clickProduct(view, QStringLiteral("1001"));
    ASSERT_FALSE(s.Q_ConsultaDetalhe->isEmpty());
    EXPECT_FALSE(s.B_DetalhePedido->isEnabled());
    clickCell(s.grdPedidos->tree(), 0, 0);
    EXPECT_TRUE(s.B_DetalhePedido->isEnabled());
    const double pedido = s.Q_ConsultaDetalhe->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asFloat();
    const double item = s.Q_ConsultaDetalhe->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->asFloat();
    const double quantidade = s.Q_ConsultaDetalhe->fieldByName(QStringLiteral("QUANTIDADE"))->asFloat();
    click(s.B_LigaTimer);

    int opened = 0;
    const TelasPedido::Abre previous = TelasDoPedido().alteraPedido;
    const auto restore = qScopeGuard([&] { TelasDoPedido().alteraPedido = previous; });
    // The order screen's stand-in: checks the list it is opened from and changes the order there.
    TelasDoPedido().alteraPedido = [&](TF_DigitacaoPedido& lista) {
        ++opened;
        EXPECT_EQ(F_DigitacaoPedido.data(), &lista);
        EXPECT_EQ(lista.origem, QStringLiteral("CA"));
        EXPECT_EQ(values(*lista.MainTable, "SEQUENCIAL_PEDIDO"), QStringList{QString::number(pedido)});
        EXPECT_TRUE(s.detalheAberto());
        // The clerk changes the item's quantity in the order screen; a timer tick meanwhile does not search.
        exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET QUANTIDADE = QUANTIDADE + 10 WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item));
        s.TimerAtualiacaoAutoTimer();  // a tick of the timer
        EXPECT_DOUBLE_EQ(s.Q_ConsultaDetalhe->fieldByName(QStringLiteral("QUANTIDADE"))->asFloat(), quantidade);
    };
    click(s.B_DetalhePedido);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(F_DigitacaoPedido) << "the list is released";
    EXPECT_FALSE(s.detalheAberto());
    ASSERT_TRUE(s.Q_ConsultaDetalhe->locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item));
    EXPECT_DOUBLE_EQ(s.Q_ConsultaDetalhe->fieldByName(QStringLiteral("QUANTIDADE"))->asFloat(), quantidade + 10);
    EXPECT_EQ(s.Q_Consulta->fieldByName(QStringLiteral("CODIGO_PRODUTO"))->asString(), QStringLiteral("1001")) << "the product keeps the focus";
    EXPECT_FALSE(s.lbl_ultimaAtualizacaoJob->text().isEmpty()) << "the stock job ran";
}

TEST_F(StockScreenTest, OrderDetailRefusals)
{
    TF_ConsultaEstoqueVendas& s = shown();
    clickCell(s.grdPedidos->tree(), 0, 0);
    int opened = 0;
    const TelasPedido::Abre previous = TelasDoPedido().alteraPedido;
    const auto restore = qScopeGuard([&] { TelasDoPedido().alteraPedido = previous; });
    TelasDoPedido().alteraPedido = [&](TF_DigitacaoPedido&) { ++opened; };

    exec(QStringLiteral("UPDATE KORVO_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 0 WHERE USERNAME = 'ADMIN'"));
    dialogs->expect(QStringLiteral("Este pedido não pode ser exibido. O Funcionário não tem permissão para Alterar Pedidos enviados para "
                                   "Expedição. Verifique as permissões no cadastro de Entidade - Funcionário"));
    click(s.B_DetalhePedido);
    EXPECT_EQ(dialogs->messages().back().caption, QStringLiteral("Atenção"));

    // An order of a sales team the user is not in: the list comes back empty and names the team.
    exec(QStringLiteral("UPDATE KORVO_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 1 WHERE USERNAME = 'ADMIN'"));
    exec(QStringLiteral("INSERT INTO KORVO_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (77, 77, 'EQUIPE NORTE')"));
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET ID_EQUIPE_VENDA = 77 WHERE SEQUENCIAL_PEDIDO = %1")
             .arg(s.Q_ConsultaDetalhe->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asFloat()));
    click(s.B_Localiza);
    clickCell(s.grdPedidos->tree(), 0, 0);
    dialogs->expect(QStringLiteral("Este pedido não pode ser exibido. O Funcionário não pertence a Equipe de vendas ou não tem permissão para "
                                   "visualizar os pedidos da equipe.\rVerifique no cadastro da Equipe de Vendas 77 - EQUIPE NORTE na aba Usuários"));
    click(s.B_DetalhePedido);

    // A company of another line of business: nothing at all.
    exec(QStringLiteral("UPDATE KORVO_FIS.EMPRESA SET RAMO_ATIVIDADE = 'VAREJO' WHERE CODIGO_EMPRESA = 1"));
    click(s.B_DetalhePedido);
    EXPECT_EQ(opened, 0);
}

// The focused item's order opens in the order screen itself; leaving it unchanged comes back to
// the stock query with nothing read again.
TEST_F(StockScreenTest, OpensTheOrderScreenAndComesBack)
{
    const TelasPedido previous = TelasDoPedido();
    const auto restore = qScopeGuard([&] { TelasDoPedido() = previous; });
    RegistraTelaPedido();
    TF_ConsultaEstoqueVendas& s = shown();
    clickProduct(*s.grdFamiliaGrupo, QStringLiteral("1001"));
    ASSERT_FALSE(s.Q_ConsultaDetalhe->isEmpty());
    clickCell(s.grdPedidos->tree(), 0, 0);
    const QString pedido = s.Q_ConsultaDetalhe->fieldByName(QStringLiteral("NUMERO_PEDIDO"))->asString();
    const QStringList items = values(*s.Q_ConsultaDetalhe, "CHAVE");
    QString shownOrder;
    const auto orderScreen = [] { return qobject_cast<TF_DigitacaoPedidoDetalhe*>(QApplication::activeModalWidget()); };
    whenShownModally(orderScreen, [&] {
        TF_DigitacaoPedidoDetalhe& tela = *orderScreen();
        EXPECT_TRUE(s.detalheAberto()) << "the refresh timer waits meanwhile";
        shownOrder = F_DigitacaoPedido ? F_DigitacaoPedido->MainTable->fieldByName(QStringLiteral("NUMERO_PEDIDO"))->asString() : QString();
        screenshot(tela, QStringLiteral("stock_order_screen"));
        click(tela.B_Sair);
    });
    click(s.B_DetalhePedido);
    EXPECT_EQ(shownOrder, pedido);
    EXPECT_FALSE(F_DigitacaoPedido);
    EXPECT_EQ(values(*s.Q_ConsultaDetalhe, "CHAVE"), items);
    EXPECT_TRUE(s.isVisible());
}

} // namespace
} // namespace kw::testing
