// Moving an order to another company from the order list: the list's refusals, the dialog's
// captions and destinations, the question and the move itself, all through real input.
#include "tests/order_screen/OrderScreenFixture.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoMover.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DataControls.h"
#include "tests/support/Utf8.h"

#include <QLabel>

namespace kw::testing {
namespace {

// Checks the move command against the stored order: each test picks a qualifying order, opens the
// list, focuses that order and clicks the move button. Where the dialog should open, the click
// goes through onMoveDialog, whose steps work on the open dialog; the refusal cases click
// directly, since no dialog may appear. Expected messages are queued in dialogs before the click
// that raises them, and empresaDoPedido then reads from the database whether the order changed
// company.
class MoveOrder : public OrderScreenTest {
protected:
    // A closed order of company 1, on no load list.
    double closedOrder()
    {
        // The order must pass all three conditions that the refusal cases later break one by one.
        // A NULL SITUACAO is left out too, since the SQL comparison is not true for it.
        const double pedido = demoOrder(QStringLiteral("P.FECHADO = 1 AND P.SITUACAO <> 'C' AND P.SEQUENCIAL_ROMANEIO IS NULL"));
        return pedido;
    }


    // Runs the steps on the move dialog that a click on "&Mover" opens.
    void onMoveDialog(std::deque<std::function<void(TF_DigitacaoPedidoMover&)>> steps)
    {
        EXPECT_TRUE(onDialog<TF_DigitacaoPedidoMover>([this] { click(list->B_MoverPedido); }, std::move(steps)))
            << "the move dialog did not open";
    }

    QString empresaDoPedido(double pedido)
    {
        return scalar(QStringLiteral("SELECT CODIGO_EMPRESA FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)).toString();
    }
};

TEST_F(MoveOrder, OnlyAClosedOrderOnNoLoadListMoves)
{
    const double pedido = closedOrder();
    struct Case { const char* ajuste; QString mensagem; };
    // Each adjustment breaks one condition of closedOrder; the 77 written to the order must come
    // back in the first message.
    const Case cases[] = {
        {"SEQUENCIAL_ROMANEIO = 77", U("Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio 77! Por favor verifique.")},
        {"SITUACAO = 'C'", U("Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor verifique.")},
        {"FECHADO = 0", U("Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique.")},
    };
    openList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ajuste);
        exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET %1 WHERE SEQUENCIAL_PEDIDO = %2").arg(QString::fromLatin1(c.ajuste)).arg(pedido));
        focusOrder(pedido);
        dialogs->expect(c.mensagem);
        click(list->B_MoverPedido);
        EXPECT_EQ(modalForm("TF_DigitacaoPedidoMover"), nullptr);
        // Resets all three columns, so the next case is refused for its own reason: otherwise the
        // cancelled case would still carry load 77.
        exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, SITUACAO = 'E', FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido));
    }
    EXPECT_EQ(empresaDoPedido(pedido), "1");
}

TEST_F(MoveOrder, TheOrderGoesToThePickedCompanyOnceConfirmed)
{
    const double pedido = closedOrder();
    const QString numero = scalar(QStringLiteral("SELECT NUMERO_PEDIDO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)).toString();
    openList();
    focusOrder(pedido);
    onMoveDialog({[&](TF_DigitacaoPedidoMover& d) {
                      EXPECT_EQ(d.lblEmpresa->text(), U("1 - (01) FRIGORIFICO BOI FORTE LTDA"));
                      EXPECT_EQ(d.lblPedido->text(), numero);
                      EXPECT_TRUE(d.lblCliente->text().contains(U(" - ")));
                      // the other companies the user works in, by their listed text; the first chosen
                      QStringList destinos;
                      for (int i = 0; i < d.ComboEmpresa->count(); ++i) destinos << d.ComboEmpresa->itemText(i);
                      EXPECT_EQ(destinos, (QStringList{U("(02) FRIGORIFICO BOI FORTE LTDA - FILIAL DOURADOS"), U("(03) CARNES DO VALE COMERCIO LTDA")}));
                      // Company 2 is preselected, so picking 3 below proves that the move follows
                      // the user's choice and not the default.
                      EXPECT_EQ(d.ComboEmpresa->keyValue().toInt(), 2);
                      saveScreenshot(d, QStringLiteral("order_move"));

                      pick(d.ComboEmpresa, U("(03) CARNES DO VALE COMERCIO LTDA"));
                      const QString pergunta = U("O Pedido ") + numero + U(" será cancelado na Empresa 1 e será movido para a Empresa 3. Confirma a operação?");
                      dialogs->expect(pergunta, ui::mrNo);
                      click(d.B_Confirmar);
                      EXPECT_EQ(empresaDoPedido(pedido), "1");  // No: nothing moved, the dialog stays
                      dialogs->expect(pergunta, ui::mrYes);
                      click(d.B_Confirmar);
                  }});
    // No step clicks B_Sair here, so the confirmed move has to close the dialog itself.
    EXPECT_EQ(modalForm("TF_DigitacaoPedidoMover"), nullptr);
    EXPECT_EQ(empresaDoPedido(pedido), "3");
}

TEST_F(MoveOrder, AUserOfOneCompanyHasNoDestination)
{
    // Must run before the list and dialog open, so that they find company 1 as the only one left;
    // the order's own company is no destination.
    exec("DELETE FROM KW_USER_EMPRESA WHERE CODIGO_EMPRESA <> 1");
    const double pedido = closedOrder();
    openList();
    focusOrder(pedido);
    onMoveDialog({[&](TF_DigitacaoPedidoMover& d) {
                      EXPECT_EQ(d.ComboEmpresa->count(), 0);
                      EXPECT_FALSE(d.B_Confirmar->isEnabled());
                      click(d.B_Sair);
                  }});
    EXPECT_EQ(empresaDoPedido(pedido), "1");
}

} // namespace
} // namespace kw::testing
