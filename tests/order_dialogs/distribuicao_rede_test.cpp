// The network distribution worked from the order screen as a clerk works it: the tab
// "Distribuição Rede", the stores dialog behind "Destinos", quantities typed into the store
// columns, and the stores dialog's writes all or nothing.
#include "orders/DistribuicaoRede.h"
#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "tests/order_screen/OrderScreenFixture.h"

#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>

namespace kw::testing {
namespace {

// Drives the order screen with simulated clicks and typing, then checks both what the widgets show
// and what the distribution table holds. SetUp ties the order's customer and three added stores
// together through this one CGC_MATRIZ value. Each test passes changeOrder two steps: the first
// works on the distribution tab, the second leaves without saving. The tab has to be opened before
// its grid is used, because loading it creates the missing rows. The expectations query the table
// directly, so they see what was written while the order is still being edited.
const QString kMatriz = QStringLiteral("11222333000181");

// The key in pedido ties the helpers together: SetUp finds the order, and the SQL helpers fill
// that key into their statements, so they mean nothing before SetUp has run. GoogleTest builds a
// new instance for each test, so both fields start again from zero.
class DistribuicaoRede : public OrderScreenTest {
protected:
    // An open order of two or more items whose customer heads a network of three stores (the third
    // blocked), marked for distribution.
    void SetUp() override
    {
        OrderScreenTest::SetUp();
        pedido = demoTeamOrder(QStringLiteral("P.FECHADO = 0 AND P.SITUACAO = 'E' AND P.SEQUENCIAL_PEDIDO_ORIGEM IS NULL AND "
                                          "(SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) >= 2"));
        // The key is held as a double, so it is formatted with 'f' and no decimals. The default
        // format keeps six significant digits and would turn 1234567 into 1.23457e+06, which
        // matches no row.
        const QString chave = QString::number(pedido, 'f', 0);
        itens = scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + chave).toInt();
        const QString cliente = scalar(QStringLiteral("SELECT CODIGO_CLIENTE FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + chave).toString();
        // The stores inserted below carry the same CGC_MATRIZ. With the customer included the
        // network has four members, the count the first test expects in the dialog.
        exec(QStringLiteral("UPDATE KORVO_FIN.CLIENTE SET CGC_MATRIZ = '%1' WHERE CODIGO_CLIENTE = %2").arg(kMatriz, cliente));
        exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = ") + chave);
        struct Loja {
            int codigo;
            const char* razao;
            const char* fantasia;
        };
        // Codes and names sort the same way (9101 with AAA, 9102 with AAB, 9103 with AAC), so the
        // stores' relative order is the same by either. Each CGC is made unique by appending the
        // code, as in 11222333009101.
        for (const Loja& l : {Loja{9101, "AAA SUPERMERCADOS CENTRO", "LOJA CENTRO NORTE"}, Loja{9102, "AAB SUPERMERCADOS SUL", "LOJA SUL"},
                              Loja{9103, "AAC SUPERMERCADOS OESTE", "LOJA OESTE"}})
            exec(QStringLiteral("INSERT INTO KORVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, CGC_MATRIZ) VALUES (%1, '%2', '%3', '%4', '%5')")
                     .arg(l.codigo)
                     .arg(QString::fromLatin1(l.razao), QString::fromLatin1(l.fantasia), QStringLiteral("1122233300%1").arg(l.codigo), kMatriz));
        // Unblocked once, blocked later on the same day (the greater key wins the tie).
        exec(QStringLiteral("INSERT INTO KORVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (901, 46000, 'D', 9103)"));
        exec(QStringLiteral("INSERT INTO KORVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (902, 46000, 'B', 9103)"));
        openList();
    }

    // QString::arg replaces the lowest-numbered marker present, so the statement must contain %1
    // for the order key. Markers %2 and %3 survive this call, and callers fill them with further
    // arg calls on the result.
    QString doPedido(const QString& sql) const { return sql.arg(QString::number(pedido, 'f', 0)); }
    int linhasDistribuicao() const
    {
        // Distribution rows are reached through their item, so the join is what limits the count
        // to this order.
        return scalar(doPedido(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE D JOIN KORVO_VEN.ITEM_PEDIDO I "
                                              "ON I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = %1")))
            .toInt();
    }
    // Distinct values of a column over the order's distribution rows, as text ("" for null).
    QStringList valoresDaColuna(const QString& coluna) const
    {
        QStringList valores;
        auto q = std::make_unique<data::Query>();
        q->setDatabaseName(QStringLiteral("Data_Base"));
        // The alias V gives columnValues a fixed name to read whatever column was asked for.
        // DISTINCT folds equal values together, so a list of one element means that all the
        // order's rows agree. A list holding one empty string means null throughout, while an
        // empty list would mean there are no rows.
        q->sql().setText(doPedido(QStringLiteral("SELECT DISTINCT D.%2 V FROM KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE D JOIN KORVO_VEN.ITEM_PEDIDO I "
                                                 "ON I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = %1 ORDER BY 1"))
                             .arg(coluna));
        q->open();
        return columnValues(*q, QStringLiteral("V"));
    }

    static void clickTab(QTabWidget* abas, QWidget* pagina)
    {
        QTabBar* barra = abas->tabBar();
        // The click goes to the middle of the tab's own rectangle on the bar, and a non-empty
        // result is the reason it failed. A failed ASSERT here leaves only this helper, not the
        // test that called it.
        const QString erro = userinput::click(barra, barra->tabRect(abas->indexOf(pagina)).center());
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        ASSERT_EQ(abas->currentWidget(), pagina);
    }

    // Runs the steps on the stores dialog that "Destinos" opens.
    void naTelaDeLojas(TF_DigitacaoPedidoDetalhe& tela, std::function<void(TF_DigitacaoPedidoDetalhesRedeLojas&)> passos)
    {
        bool aberta = false;
        // The steps are registered before the click because the dialog is modal: they have to run
        // while it is open, and the check on aberta after the click relies on it having closed
        // again. Steps must therefore end by closing the dialog, through B_Adicionar or B_Sair.
        // The flag is captured by reference since it outlives the click, and the steps are copied.
        whenShownModally([] { return modalForm("TF_DigitacaoPedidoDetalhesRedeLojas"); }, [&aberta, passos] {
            aberta = true;
            // The cast is unchecked and rests on the form having been looked up by that same class
            // name.
            passos(*static_cast<TF_DigitacaoPedidoDetalhesRedeLojas*>(modalForm("TF_DigitacaoPedidoDetalhesRedeLojas")));
        });
        click(tela.btnDestinos);
        // Without this check a dialog that never opened would skip every expectation inside the
        // steps, and the test could still pass.
        EXPECT_TRUE(aberta) << "the stores dialog did not open";
    }

    // Ticks (or unticks) the store's box in the dialog's grid with a click.
    static void marcaLoja(TF_DigitacaoPedidoDetalhesRedeLojas& lojas, int codigo)
    {
        // The store's position in the query serves as its row in the grid, so the two must be in
        // the same order. indexOf gives -1 for a store that is not listed, which the assertion
        // stops before it becomes a click on a row that does not exist.
        const int linha = columnValues(*lojas.Q_RedesLojas, QStringLiteral("CODIGO_CLIENTE")).indexOf(QString::number(codigo));
        ASSERT_GE(linha, 0) << "store " << codigo << " not listed";
        // Column 0 holds the tick box. The click toggles it, so the same call ticks a free store
        // and unticks one that already has a column.
        clickCell(lojas.cxGridRedesLojas->tree(), linha, 0);
    }

    // The order's rows with stores 9101 in column 1 and 9102 in column 2, as a confirmed dialog
    // leaves them.
    void distribuiEntreDuasLojas()
    {
        // Adding 800 to the item key gives each row a key of its own, for example 812 for item 12.
        // The quantities are left null. Both callers run this before changeOrder, so the tab finds
        // the stores already assigned when it loads.
        exec(doPedido(QStringLiteral("INSERT INTO KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1, "
                                     "CODIGO_CLIENTE_2) SELECT 800 + SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, 9101, 9102 FROM KORVO_VEN.ITEM_PEDIDO "
                                     "WHERE SEQUENCIAL_PEDIDO = %1")));
    }
    data::Variant quantidadeDaLinha(const char* coluna, int linha)
    {
        // Rows count from 0 in item key order, and the callers take the grid to show them in that
        // order too. The result stays a Variant so that a null quantity can be told from a zero.
        return scalar(doPedido(QStringLiteral("SELECT D.%2 FROM KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE D JOIN KORVO_VEN.ITEM_PEDIDO I "
                                              "ON I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = %1 "
                                              "ORDER BY I.SEQUENCIAL_ITEM_PEDIDO LIMIT 1 OFFSET %3"))
                          .arg(QString::fromLatin1(coluna))
                          .arg(linha));
    }
    // Types the value into the row's cell of the column that shows the field, ending with Enter.
    static void digitaNaCelula(grid::GridView& grade, int linha, const char* campo, const QString& valor)
    {
        // The column is looked up by field, so the helper does not depend on the position of the
        // store columns. It reports nothing about the outcome, since a refused value is a valid
        // result for some callers; they check the table afterwards.
        const int coluna = grade.columnOfField(QString::fromLatin1(campo));
        clickCell(grade.tree(), linha, coluna);
        typeChars(valor);
        press(QStringLiteral("Enter"));
    }

    double pedido = 0;
    // The number of items in the order, and so the number of distribution rows expected once the
    // tab has loaded.
    int itens = 0;
};

// Follows the path from an empty distribution to two store columns: the tab creates the rows, the
// dialog assigns the stores, and the grid then shows one quantity column for each assigned store.
TEST_F(DistribuicaoRede, StoresTickedInTheDialogBecomeColumnsOfTheGrid)
{
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             EXPECT_TRUE(tela.ckbDistribuicaoRede->isChecked());
                             clickTab(tela.PageControl1, tela.tabDistribuicaoRede);
                             // Loading the tab gives every item its row; no store yet, no store column.
                             EXPECT_EQ(linhasDistribuicao(), itens);
                             // Band 1 holds the store columns and stays hidden while no store is
                             // assigned.
                             EXPECT_FALSE(tela.grdDistribuicaoRede->bandVisible(1));
                             naTelaDeLojas(tela, [&](TF_DigitacaoPedidoDetalhesRedeLojas& lojas) {
                                 EXPECT_EQ(lojas.windowTitle(), "Redes Lojas");
                                 EXPECT_EQ(lojas.qtdeAdicionada, 0);
                                 // The customer itself heads the network and is listed with its stores.
                                 EXPECT_EQ(lojas.Q_RedesLojas->recordCount(), 4);
                                 // The message is announced before the click that raises it. It
                                 // belongs to 9103, whose latest history row is a block.
                                 dialogs->expect(QStringLiteral("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique."));
                                 marcaLoja(lojas, 9103);
                                 // The stores are ticked in the reverse of their listed order. The
                                 // checks below still expect 9101 in column 1, which shows that
                                 // the list decides the column and not the order of the clicks.
                                 marcaLoja(lojas, 9102);
                                 marcaLoja(lojas, 9101);
                                 // Three clicks give a count of two, because the tick on the
                                 // blocked store is refused.
                                 EXPECT_EQ(lojas.qtdeAdicionada, 2);
                                 const int bloqueada = columnValues(*lojas.Q_RedesLojas, QStringLiteral("CODIGO_CLIENTE")).indexOf(QStringLiteral("9103"));
                                 auto* grade = lojas.cxGridRedesLojas;
                                 // The refused store must also look unticked, so the check state
                                 // is read from the grid's model as well as from the counter.
                                 EXPECT_EQ(grade->model()->data(grade->model()->index(bloqueada, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
                                 EXPECT_EQ(grade->cellColors(grade->model()->index(bloqueada, 3)).value(QStringLiteral("text")).value<QColor>(), QColor(Qt::red));
                                 saveScreenshot(lojas, QStringLiteral("order_distribution_stores"));
                                 click(lojas.B_Adicionar);
                             });
                             // Each store in a column of its own (in the list's order), in every row of the order.
                             EXPECT_EQ(valoresDaColuna(QStringLiteral("CODIGO_CLIENTE_1")), QStringList{QStringLiteral("9101")});
                             EXPECT_EQ(valoresDaColuna(QStringLiteral("CODIGO_CLIENTE_2")), QStringList{QStringLiteral("9102")});
                             // A third column that is null in every row confirms that the blocked
                             // store was not written.
                             EXPECT_EQ(valoresDaColuna(QStringLiteral("CODIGO_CLIENTE_3")), QStringList{QString()});
                             auto* grade = tela.grdDistribuicaoRede;
                             EXPECT_TRUE(grade->bandVisible(1));
                             EXPECT_TRUE(grade->columnVisible(QStringLiteral("QUANTIDADE_1")));
                             EXPECT_TRUE(grade->columnVisible(QStringLiteral("QUANTIDADE_2")));
                             EXPECT_FALSE(grade->columnVisible(QStringLiteral("QUANTIDADE_3")));
                             const auto titulo = [grade](const char* campo) { return grade->columns().at(grade->columnOfField(QString::fromLatin1(campo))).title(); };
                             // The caption is the code, a carriage return and the first eleven
                             // characters of the trade name, so "LOJA CENTRO NORTE" is cut to
                             // "LOJA CENTRO". "LOJA SUL" has eight and stays whole.
                             EXPECT_EQ(titulo("QUANTIDADE_1"), QStringLiteral("9101\rLOJA CENTRO"));
                             EXPECT_EQ(titulo("QUANTIDADE_2"), QStringLiteral("9102\rLOJA SUL"));
                             saveScreenshot(tela, QStringLiteral("order_distribution_tab"));
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
}

// Fills the first item's quantity from two stores: all but one unit goes to the first, then the
// second is tried just over the remainder and exactly on it.
TEST_F(DistribuicaoRede, AStoreTakesUpToWhatIsLeftOfTheItemAndNotAThousandthMore)
{
    distribuiEntreDuasLojas();
    const double quantidade = scalar(doPedido(QStringLiteral("SELECT QUANTIDADE FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1 "
                                                             "ORDER BY SEQUENCIAL_ITEM_PEDIDO LIMIT 1")))
                                  .toDouble();
    // One unit has to remain for the second store while the first still receives something. With a
    // quantity of 1 the first store would be given 0.
    ASSERT_GT(quantidade, 1);
    // Formatting without decimals presumes a whole item quantity: 12 gives "11", but 2.5 would be
    // typed as "2" and the comparison with quantidade - 1 would fail.
    const QString umaParte = QString::number(quantidade - 1, 'f', 0);
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             clickTab(tela.PageControl1, tela.tabDistribuicaoRede);
                             auto& grade = *tela.grdDistribuicaoRede;
                             ASSERT_TRUE(grade.columnVisible(QStringLiteral("QUANTIDADE_2")));
                             digitaNaCelula(grade, 0, "QUANTIDADE_1", umaParte);
                             // Posted rows are written at once, whatever becomes of the order.
                             EXPECT_DOUBLE_EQ(quantidadeDaLinha("QUANTIDADE_1", 0).toDouble(), quantidade - 1);
                             dialogs->expect(MensagemDistribuicaoExcedida());
                             // Typed with a decimal comma. Together with the first store this
                             // comes to the item's quantity plus 0.001, the smallest excess that
                             // counts in thousandths.
                             digitaNaCelula(grade, 0, "QUANTIDADE_2", QStringLiteral("1,001"));
                             // The refused value must leave the column null, not zero and not the
                             // typed amount.
                             EXPECT_TRUE(data::isNull(quantidadeDaLinha("QUANTIDADE_2", 0)));
                             // Exactly what is left is taken.
                             digitaNaCelula(grade, 0, "QUANTIDADE_2", QStringLiteral("1"));
                             EXPECT_DOUBLE_EQ(quantidadeDaLinha("QUANTIDADE_2", 0).toDouble(), 1);
                             // The total shown on the tab has to follow the posted cells:
                             // (quantidade - 1) + 1 gives the full quantity again.
                             EXPECT_DOUBLE_EQ(tela.Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("TOTAL_DISTRIBUIDO"))->asFloat(), quantidade);
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
}

// Makes the write of the second store fail after the first store has been given its column, and
// checks that neither assignment remains.
TEST_F(DistribuicaoRede, AFailingStoreWriteLeavesTheDistributionAsItWas)
{
    // Errors raised in the screen's handlers are collected in errors, where the steps below can
    // count and read them.
    recordHandlerErrors();
    // The second store's column refuses the write.
    exec(QStringLiteral("CREATE TRIGGER KORVO_VEN.FALHA_LOJA BEFORE UPDATE OF CODIGO_CLIENTE_2 ON PEDIDO_DISTRIBUICAO_REDE "
                        "WHEN NEW.CODIGO_CLIENTE_2 IS NOT NULL BEGIN SELECT RAISE(ABORT, 'coluna recusada'); END"));
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             clickTab(tela.PageControl1, tela.tabDistribuicaoRede);
                             // The trigger fires on updates only, so the rows must exist before
                             // the dialog writes. Without them there would be nothing to update
                             // and no failure to observe.
                             ASSERT_EQ(linhasDistribuicao(), itens);
                             naTelaDeLojas(tela, [&](TF_DigitacaoPedidoDetalhesRedeLojas& lojas) {
                                 marcaLoja(lojas, 9101);
                                 marcaLoja(lojas, 9102);
                                 click(lojas.B_Adicionar);
                                 // The dialog stays open with nothing written.
                                 EXPECT_TRUE(lojas.isVisible());
                                 EXPECT_EQ(errors.size(), 1);
                                 // value(0) yields an empty string when the list is empty, so a
                                 // missing error fails this check and does not crash after the
                                 // non-fatal size check above.
                                 EXPECT_TRUE(errors.value(0).contains(QStringLiteral("coluna recusada"))) << errors.value(0).toStdString();
                                 // In SQLite, RAISE(ABORT) undoes only the statement that failed.
                                 // A first store written by an earlier statement would survive it,
                                 // so an empty column 1 shows that the dialog's writes are undone
                                 // as a whole.
                                 EXPECT_EQ(valoresDaColuna(QStringLiteral("CODIGO_CLIENTE_1")), QStringList{QString()});
                                 // The failed write left the dialog open, so the steps must close
                                 // it themselves.
                                 click(lojas.B_Sair);
                             });
                             EXPECT_FALSE(tela.grdDistribuicaoRede->bandVisible(1));
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
}

// Removes the stores in two stages. Dropping one of two raises no question; dropping the last one
// does, and both answers are tried.
TEST_F(DistribuicaoRede, UntickingEveryStoreAsksBeforeTheDistributionGoes)
{
    distribuiEntreDuasLojas();
    // Every row gets a quantity for the first store, so the test can tell a column that was merely
    // given up from rows that were deleted.
    exec(doPedido(QStringLiteral("UPDATE KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE SET QUANTIDADE_1 = 1 WHERE SEQUENCIAL_ITEM_PEDIDO IN "
                                 "(SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1)")));
    const QString pergunta = QStringLiteral("Nenhuma loja selecionada: a distribuição do pedido será excluída, com as quantidades já informadas. Confirma Operação?");
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             clickTab(tela.PageControl1, tela.tabDistribuicaoRede);
                             naTelaDeLojas(tela, [&](TF_DigitacaoPedidoDetalhesRedeLojas& lojas) {
                                 // The stores with a column come first, ticked.
                                 EXPECT_EQ(columnValues(*lojas.Q_RedesLojas, QStringLiteral("CODIGO_CLIENTE")).mid(0, 2),
                                           (QStringList{QStringLiteral("9101"), QStringLiteral("9102")}));
                                 EXPECT_EQ(lojas.qtdeAdicionada, 2);
                                 // 9101 is already ticked, so this click unticks it and 9102
                                 // remains selected.
                                 marcaLoja(lojas, 9101);
                                 // One store unticked gives its column up; its quantities stay.
                                 click(lojas.B_Adicionar);
                             });
                             EXPECT_EQ(valoresDaColuna(QStringLiteral("CODIGO_CLIENTE_1")), QStringList{QString()});
                             EXPECT_EQ(valoresDaColuna(QStringLiteral("QUANTIDADE_1")), QStringList{QStringLiteral("1")});
                             // Visibility follows the assigned store and not the quantities: the
                             // column is hidden although its rows still hold 1.
                             EXPECT_FALSE(tela.grdDistribuicaoRede->columnVisible(QStringLiteral("QUANTIDADE_1")));
                             naTelaDeLojas(tela, [&](TF_DigitacaoPedidoDetalhesRedeLojas& lojas) {
                                 // 9102 was the last store selected, so confirming now means an
                                 // empty selection and brings up the question.
                                 marcaLoja(lojas, 9102);
                                 // Answering no must keep the dialog open and every row in place.
                                 // The question is announced again further down because the second
                                 // confirmation asks it anew.
                                 dialogs->expect(pergunta, ui::mrNo);
                                 click(lojas.B_Adicionar);
                                 EXPECT_TRUE(lojas.isVisible());
                                 EXPECT_EQ(linhasDistribuicao(), itens);
                                 dialogs->expect(pergunta, ui::mrYes);
                                 click(lojas.B_Adicionar);
                             });
                             EXPECT_EQ(linhasDistribuicao(), itens) << "reloading the grid gives every item its row again, without stores";
                             // The row count is the same before and after the deletion, so it
                             // proves little alone. The quantity of 1 that survived the first
                             // stage is now null, which shows that the rows are new.
                             EXPECT_EQ(valoresDaColuna(QStringLiteral("QUANTIDADE_1")), QStringList{QString()});
                             EXPECT_FALSE(tela.grdDistribuicaoRede->bandVisible(1));
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
}

} // namespace
} // namespace kw::testing
