// Reservations of pallets and boxes for an order item: the spread of the missing quantity and the
// labels as case tables; the dialogs reached from the item screen's shipping page and worked through
// real input (search, ticks, "&Reservar", delete), a pallet another user took meanwhile, and a
// failure midway that leaves the database as it was.
#include "tests/order_item_screen/ItemScreenFixture.h"

#include "orders/ReservaItemPedido.h"
#include "orders/U_DigitacaoPedidoDetalheReserva.h"
#include "platform/grid/GridView.h"

namespace kw::testing {
namespace {

// Each pallet gives the smaller of its boxes and what is still missing, in the order chosen. With
// {5, 3} and 6 missing, the first gives 5, one is left, and the second gives that one. The walk
// ends when nothing is missing, so the result can be shorter than the list.
TEST(ReservaItem, TheMissingQuantityIsSpreadOverTheChosenPalletsInOrder)
{
    // disponiveis holds the free boxes of each pallet, faltam the item's quantity less what is
    // reserved, and reservas the share of each pallet, in the same order.
    struct Caso { std::vector<long long> disponiveis; long long faltam; std::vector<long long> reservas; };
    const Caso casos[] = {
        {{5, 3}, 6, {5, 1}},     // 10 of the item, 4 reserved: the second pallet gives only one
        {{5, 3}, 0, {}},         // fully reserved: nothing is written
        {{5, 3}, -2, {}},        // more reserved than the item (boxes are not limited)
        {{2, 3}, 10, {2, 3}},    // both whole, something still missing
        {{6, 4, 7}, 6, {6}},     // the first covers it: the walk stops
    };
    for (const Caso& c : casos)
        EXPECT_EQ(reserva::DistribuiPallets(c.disponiveis, c.faltam), c.reservas) << c.faltam;
}

// Numbers are padded to two digits, but a missing quantity of zero or less shows as a bare "0".
// For 10.9 and 4.2 the fractions are cut first, 10 - 4 = 6; rounding the two would give 11 - 4 =
// 7.
TEST(ReservaItem, TheLabelsShowWholeNumbersAndNeverAMissingQuantityBelowOne)
{
    struct Caso { double quantidade, reservado; const char* faltam; const char* total; };
    const Caso casos[] = {
        {10, 4, "06", "10"}, {10, 10, "0", "10"}, {10, 12, "0", "10"}, {123, 0, "123", "123"},
        {10.9, 4.2, "06", "10"},  // both taken as whole numbers
        {5, 0, "05", "05"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(reserva::TextoFaltam(c.quantidade, c.reservado), QString::fromLatin1(c.faltam)) << c.quantidade << " " << c.reservado;
        EXPECT_EQ(reserva::TextoQuantidade(c.quantidade), QString::fromLatin1(c.total)) << c.quantidade;
    }
}

// Every test starts from an item of 10 boxes with 4 reserved one by one from pallet 9000, so 6 are
// missing. Free are pallets 1201, 1202 and 3300 with 5, 3 and 2 boxes. The tests reserve through
// the pallet or the box dialog, then compare the page's labels and lists with the rows read back
// from the tables.
class ItemReservations : public ItemScreen {
protected:
    void SetUp() override
    {
        ItemScreen::SetUp();
        // There is no WHERE, so the shipping page is allowed to whichever employee the screen is
        // opened as.
        exec(QStringLiteral("UPDATE KORVO_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1"));
        openList();
        pedido = pedidoComItens();
        item = primeiroItem(pedido);
        exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET QUANTIDADE = 10, TIPO_UNIDADE_MEDIDA = 'U' WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item, 0, 'f', 0));
        // The boxes below are laid out for the item's own product, whichever one the demo data
        // gives.
        const QString produto = scalar(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item, 0, 'f', 0)).toString();
        // The demo's own pallets are taken away: the product lies only on the pallets laid out here.
        exec(QStringLiteral("DELETE FROM KORVO_PCP.PALLET"));
        // One chamber open to sales in the first company's store; pallets of 5, 3 and 2 boxes, and
        // one of 4 boxes that the item has reserved one by one.
        exec(QStringLiteral("INSERT INTO KORVO_MAT.CAMARA (ID_CAMARA, DESCRICAO, CODIGO_ALMOXARIFADO, NAO_DISPONIVEL_VENDA) VALUES (71, 'CAMARA 71', 4, 0)"));
        // The address ties the pallets to the chamber: each pallet points to 711, which lies in
        // chamber 71.
        exec(QStringLiteral("INSERT INTO KORVO_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, CODIGO_ALMOXARIFADO, ID_CAMARA, DESCRICAO) VALUES (711, 4, 71, 'RUA 71')"));
        // Box ids run on across the pallets: 880001 to 880005 lie on 1201, the next three on 1202,
        // two on 3300, and 880011 to 880014 on 9000.
        int lote = 880000;
        for (const auto& [pallet, caixas] : {std::pair{1201, 5}, std::pair{1202, 3}, std::pair{3300, 2}, std::pair{9000, 4}}) {
            exec(QStringLiteral("INSERT INTO KORVO_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO_ALMOXARIFADO) VALUES (%1, 'C', 711)").arg(pallet));
            for (int c = 0; c < caixas; ++c) {
                ++lote;
                // One row is one box. Reservations count rows and not the 20 in QUANTIDADE: four
                // reserved boxes leave 6 of the item's 10.
                exec(QStringLiteral("INSERT INTO KORVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_PALLET, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_PRODUCAO, DATA_VALIDADE,"
                                    " EXPEDIDO, CANCELADO, NUMERO_CAIXA) VALUES (%1, %2, %3, 20, SYSDATE - 2, SYSDATE + 60, 0, 0, 'CX%1')")
                         .arg(lote).arg(pallet).arg(produto));
                // Reserving every box of 9000 does two things: it sets the missing quantity to 6
                // and keeps that pallet off the list.
                if (pallet == 9000)
                    exec(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_RESERVA_CAIXA (SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA, DATA_RESERVA, USUARIO_RESERVA)"
                                        " VALUES (%1, %2, SYSDATE, USER)").arg(item, 0, 'f', 0).arg(lote));
            }
        }
    }

    // One string per reservation, pallet and boxes, such as "1201:5", in the order of the ids.
    // Only rows of this item are read, so another item's reservation does not show here.
    QStringList reservasPallet() const
    {
        QStringList r;
        auto q = libraryQuery(QStringLiteral("SELECT ID_PALLET || ':' || QUANTIDADE_RESERVADA FROM KORVO_VEN.ITEM_RESERVA_PALLET"
                                             " WHERE SEQUENCIAL_ITEM_PEDIDO = %1 ORDER BY ID_ITEM_RESERVA_PALLET").arg(item, 0, 'f', 0));
        q->open();
        for (; !q->eof(); q->next()) r << q->field(0)->asString();
        return r;
    }
    int reservasCaixa() const
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ITEM_RESERVA_CAIXA WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item, 0, 'f', 0)).toInt();
    }

    // Ticks the grid's row with a click on its tick.
    static void marca(grid::GridView& grade, int linha) { clickCell(grade.tree(), linha, grade.columnOfField(QStringLiteral("SELECIONADO"))); }

    double pedido = 0;
    // A double key, passed to arg() with 'f' and no decimals so that a large one is not written
    // with an exponent in the SQL.
    double item = 0;
};

// The reserved total goes from 4 to 10 and, after the delete, to 5, while the label of what is
// missing goes "06", "0", "05".
TEST_F(ItemReservations, PalletsFoundBySearchAreReservedUpToWhatTheItemMissesAndDeletedAgain)
{
    // Kept outside the lambdas, because it is filled in the dialog and compared after the page has
    // closed.
    QStringList listados;
    naPaginaDeExpedicao(pedido, [&](TF_DigitacaoPedidoDetalheProduto& tela) {
        EXPECT_EQ(tela.lblTotalDoITemValor->text(), "10");
        EXPECT_EQ(tela.lblFaltamValor->text(), "06") << "four boxes are reserved already";
        // Registered before the click on btnReservaPallet, which returns only once the dialog has
        // closed. Until then the lambda runs, so its references stay valid.
        whenShownModally([] { return modalForm("TF_DigitacaoPedidoDetalheReservaPallet"); },
                         [&] {
                             auto& dialogo = *F_DigitacaoPedidoDetalheReservaPallet;
                             EXPECT_EQ(dialogo.windowTitle(), "Detalhe - Seleção de Pallet");
                             expectOnScreen(dialogo);
                             // Read before the search narrows the list, to see all the pallets
                             // offered.
                             listados = columnValues(*dialogo.Q_Selecao, QStringLiteral("ID_PALLET"));
                             // "12" matches 1201 and 1202 but not 3300.
                             typeInto(dialogo.Word_Search, QStringLiteral("12"));
                             press("Enter");
                             EXPECT_EQ(columnValues(*dialogo.Q_Selecao, QStringLiteral("ID_PALLET")), (QStringList{"1201", "1202"}));
                             click(dialogo.b_SelecionarTodos);
                             saveScreenshot(dialogo, QStringLiteral("order_item_reservation_pallets"));
                             dialogs->expect(QStringLiteral("Deseja incluir os Pallet's selecionados na reserva?"), ui::mrYes);
                             click(dialogo.B_Grava);
                         });
        click(tela.btnReservaPallet);
        EXPECT_EQ(modalForm("TF_DigitacaoPedidoDetalheReservaPallet"), nullptr) << "the dialog closes";
        // Six boxes are missing: 1201 gives all of its 5 and 1202 only one of its 3.
        EXPECT_EQ(reservasPallet(), (QStringList{"1201:5", "1202:1"}));
        EXPECT_EQ(tela.lblFaltamValor->text(), "0");
        EXPECT_EQ(tela.Q_ReservaPallet->recordCount(), 2);
        saveScreenshot(tela, QStringLiteral("order_item_reservations"));

        // Fully reserved: confirming another pallet writes nothing.
        whenShownModally([] { return modalForm("TF_DigitacaoPedidoDetalheReservaPallet"); },
                         [&] {
                             auto& dialogo = *F_DigitacaoPedidoDetalheReservaPallet;
                             // The tick goes on whichever pallet now stands first. The question
                             // still comes up, but with nothing missing there is nothing to
                             // spread.
                             marca(*dialogo.view_Selecao, 0);
                             dialogs->expect(QStringLiteral("Deseja incluir os Pallet's selecionados na reserva?"), ui::mrYes);
                             click(dialogo.B_Grava);
                         });
        click(tela.btnReservaPallet);
        // The same two rows with the same quantities: the second confirmation neither adds a row
        // nor raises one.
        EXPECT_EQ(reservasPallet(), (QStringList{"1201:5", "1202:1"}));

        // The first reservation deleted, after the question.
        clickCell(tela.DBGridResrvaPallet->tree(), 0, 0);
        // No comes first and must leave both rows; the Yes after it removes the selected one.
        dialogs->expect(QStringLiteral("Deseja excluir o Pallet da reserva?"), ui::mrNo);
        click(tela.btnExcluiReservaPallet);
        EXPECT_EQ(reservasPallet().size(), 2);
        dialogs->expect(QStringLiteral("Deseja excluir o Pallet da reserva?"), ui::mrYes);
        click(tela.btnExcluiReservaPallet);
        EXPECT_EQ(reservasPallet(), QStringList{"1202:1"});
        // 4 single boxes and the one from 1202 make 5 reserved, so 5 of the 10 are missing again.
        EXPECT_EQ(tela.lblFaltamValor->text(), "05");
    });
    EXPECT_EQ(listados, (QStringList{"1201", "1202", "3300"})) << "the pallet whose boxes are reserved is not offered";
}

// Pallets are taken all or none. Without the other clerk's row this would give 5 from 1201 and 1
// from 1202; with it, not even the free 1201 is reserved.
TEST_F(ItemReservations, APalletTakenMeanwhileRefusesTheWholeConfirmation)
{
    naPaginaDeExpedicao(pedido, [&](TF_DigitacaoPedidoDetalheProduto& tela) {
        whenShownModally([] { return modalForm("TF_DigitacaoPedidoDetalheReservaPallet"); },
                         [&] {
                             auto& dialogo = *F_DigitacaoPedidoDetalheReservaPallet;
                             // The ticks rest on the list as read at this point, which still has
                             // 1202 free.
                             click(dialogo.b_SelecionarTodos);
                             // Another clerk reserves pallet 1202 for another item after this list was read.
                             exec(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_RESERVA_PALLET (SEQUENCIAL_ITEM_PEDIDO, ID_PALLET, QUANTIDADE_RESERVADA)"
                                                 " VALUES (-1, 1202, 3)"));
                             dialogs->expect(QStringLiteral("Deseja incluir os Pallet's selecionados na reserva?"), ui::mrYes);
                             // Two messages in a row from one click: first the question, then the
                             // refusal that names the pallet taken.
                             dialogs->expect(QStringLiteral("O Pallet 1202 já foi reservado. Nenhum Pallet desta seleção foi reservado."), ui::mrOk);
                             click(dialogo.B_Grava);
                             EXPECT_TRUE(dialogo.isVisible()) << "the clerk chooses again";
                             // The list has been read again: 1202 is gone, while 1201 and 3300 can
                             // still be chosen.
                             EXPECT_EQ(columnValues(*dialogo.Q_Selecao, QStringLiteral("ID_PALLET")), (QStringList{"1201", "3300"}));
                             // After a refusal the dialog stays open, so the steps have to close
                             // it; otherwise the click on btnReservaPallet would not return.
                             click(dialogo.B_Sair);
                         });
        click(tela.btnReservaPallet);
        EXPECT_EQ(tela.lblFaltamValor->text(), "06");
    });
    // The other clerk's row belongs to item -1 and is left out by the filter on the item, so an
    // empty list means that nothing of this item was written.
    EXPECT_TRUE(reservasPallet().isEmpty()) << "nothing of the refused confirmation is kept";
}

TEST_F(ItemReservations, AFailureMidwayLeavesNoReservationOfTheConfirmation)
{
    // The WHEN clause lets the insert for 1201 pass and aborts the one for 1202. The failure thus
    // falls between two writes of the same confirmation.
    exec(QStringLiteral("CREATE TRIGGER KORVO_VEN.FALHA_RESERVA BEFORE INSERT ON ITEM_RESERVA_PALLET WHEN NEW.ID_PALLET = 1202"
                        " BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"));
    // Collects the failure in errors, where the checks after the page find it.
    recordHandlerErrors();
    naPaginaDeExpedicao(pedido, [&](TF_DigitacaoPedidoDetalheProduto& tela) {
        whenShownModally([] { return modalForm("TF_DigitacaoPedidoDetalheReservaPallet"); },
                         [&] {
                             auto& dialogo = *F_DigitacaoPedidoDetalheReservaPallet;
                             click(dialogo.b_SelecionarTodos);
                             dialogs->expect(QStringLiteral("Deseja incluir os Pallet's selecionados na reserva?"), ui::mrYes);
                             // No click on B_Sair follows: unlike the refusal of a taken pallet, a
                             // failure closes the dialog by itself.
                             click(dialogo.B_Grava);
                         });
        click(tela.btnReservaPallet);
        EXPECT_EQ(modalForm("TF_DigitacaoPedidoDetalheReservaPallet"), nullptr) << "the pallet dialog closes on a failure";
        // Still the 6 from before: the label must not count the 5 boxes of 1201 that were written
        // and then undone.
        EXPECT_EQ(tela.lblFaltamValor->text(), "06");
    });
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("falha injetada"))) << errors.first().toStdString();
    EXPECT_TRUE(reservasPallet().isEmpty()) << "pallet 1201, written before the failure, is not kept";
}

// Pallets stop at the missing quantity, but boxes are reserved just as ticked: 7 more on top of 4
// go past the item's 10.
TEST_F(ItemReservations, BoxesTickedOneByOneAreReservedBeyondTheItemsQuantity)
{
    naPaginaDeExpedicao(pedido, [&](TF_DigitacaoPedidoDetalheProduto& tela) {
        whenShownModally([] { return modalForm("TF_DigitacaoPedidoDetalheReservaCaixa"); },
                         [&] {
                             auto& dialogo = *F_DigitacaoPedidoDetalheReservaCaixa;
                             EXPECT_EQ(dialogo.windowTitle(), "Detalhe - Seleção de Caixas");
                             // 5 + 3 + 2 boxes; the four of pallet 9000 are already reserved and
                             // not listed.
                             EXPECT_EQ(dialogo.Q_Selecao->recordCount(), 10) << "the boxes of the three free pallets";
                             // Everything is ticked and then cleared before the single ticks. Were
                             // ticks left behind, the seven clicks would not end in 7 new
                             // reservations.
                             click(dialogo.b_SelecionarTodos);
                             click(dialogo.b_DesmarcarTodos);
                             for (int linha = 0; linha < 7; ++linha) marca(*dialogo.view_Selecao, linha);
                             saveScreenshot(dialogo, QStringLiteral("order_item_reservation_boxes"));
                             dialogs->expect(QStringLiteral("Deseja incluir as Caixas selecionados na reserva?"), ui::mrYes);
                             click(dialogo.B_Grava);
                         });
        click(tela.btnReservaCaixa);
        // 10 - 11 would be -1, and the label shows "0" instead.
        EXPECT_EQ(tela.lblFaltamValor->text(), "0") << "4 + 7 boxes for an item of 10";
        EXPECT_EQ(tela.Q_ReservaCaixa->recordCount(), 11);
    });
    // Counted in the table as well, so the 11 does not rest on the page's list alone.
    EXPECT_EQ(reservasCaixa(), 11);
}

} // namespace
} // namespace kw::testing
