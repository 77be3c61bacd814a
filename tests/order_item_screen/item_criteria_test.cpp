// The FIFO/FEFO shipping criteria of an order item, kept from the item screen's shipping page through
// their dialog with real input: the quantity limit of an item counted in units (in whole
// thousandths), a change within it, the delete after its question, the refusals before the dialog
// opens, and a failed save that leaves the criteria as they were.
#include "tests/order_item_screen/ItemScreenFixture.h"

#include "orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "platform/grid/GridView.h"

#include <QRadioButton>

namespace kw::testing {
namespace {

// The question a dialog puts on leaving with unsaved edits. The failed save answers it with mrNo,
// so the typed criterion is dropped and the dialog can close.
const QString kPergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// Each test starts from an item of 10 units that already holds two criteria, 801 with 4 and 802
// with 5, so one unit is still free. The steps run on the shipping page, and quantidades() then
// reads the table itself, so that a test compares what was stored and not only what the screen
// shows.
class ItemCriteria : public ItemScreen {
protected:
    void SetUp() override
    {
        ItemScreen::SetUp();
        // There is no WHERE, so the permission holds for whichever employee the screen is opened
        // as.
        exec(QStringLiteral("UPDATE KORVO_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1"));
        openList();
        pedido = pedidoComItens();
        // The key is a double. Plain QString::number would turn 1234567 into "1.23457e+06", so it
        // is written in fixed notation without decimals before it goes into SQL.
        item = QString::number(primeiroItem(pedido), 'f', 0);
        exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET QUANTIDADE = 10, TIPO_UNIDADE_MEDIDA = 'U', EXPEDIDO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item));
        // The limit counts the product's composition, as the refusal's text says. Without
        // composition rows it is the plain 10 units, which the sums below rely on.
        exec(QStringLiteral("DELETE FROM KORVO_VEN.COMPOSICAO WHERE SEQUENCIAL_PRODUTO = (SELECT SEQUENCIAL_PRODUTO FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %1)").arg(item));
        // Both criteria are of kind 'V', the kind that the page then shows checked and locked. The
        // ascending ids give quantidades() its order: "4V", "5V".
        for (const auto& [id, quantidade] : {std::pair{801, 4}, std::pair{802, 5}})
            exec(QStringLiteral("INSERT INTO KORVO_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL, DATA_FINAL, QUANTIDADE, AUTOMATICO, CRITERIO)"
                                " VALUES (%1, %2, TRUNC(SYSDATE), TRUNC(SYSDATE) + 10, %3, 0, 'V')").arg(id).arg(item).arg(quantidade));
    }

    // Runs the steps once the criterion dialog is the modal window.
    static void noDialogo(std::function<void(TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao&)> passos)
    {
        // Call this before the click that opens the dialog, because that click does not return
        // until the dialog closes. The steps are copied into the callback since they run after
        // this function has returned, and the global form pointer is read only then.
        whenShownModally([] { return modalForm("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao"); },
                         [passos] { passos(*F_DigitacaoPedidoDetalheProdutoCriterioExpedicao); });
    }

    // One string per criterion, quantity and kind run together, such as "4V", in the order of the
    // ids.
    QStringList quantidades() const
    {
        QStringList r;
        auto q = libraryQuery(QStringLiteral("SELECT QUANTIDADE || CRITERIO FROM KORVO_VEN.CRITERIO_EXPEDICAO WHERE SEQUENCIAL_ITEM_PEDIDO = %1"
                                             " ORDER BY ID_CRITERIO_EXPEDICAO").arg(item));
        q->open();
        for (; !q->eof(); q->next()) r << q->field(0)->asString();
        return r;
    }

    double pedido = 0;
    QString item;
};

// Two sums are traced against the limit of 10. Adding 2 gives 4 + 5 + 2 = 11 and is refused, while
// adding 1 gives exactly 10 and passes. Changing the 5 to 4 then gives 4 + 1 + 4 = 9.
TEST_F(ItemCriteria, AnItemInUnitsTakesCriteriaUpToItsQuantityAndTheFirstKindFixesTheOthers)
{
    naPaginaDeExpedicao(pedido, [&](TF_DigitacaoPedidoDetalheProduto& tela) {
        EXPECT_TRUE(tela.RbDataValidade->isChecked());
        EXPECT_FALSE(tela.RbDataValidade->isEnabled()) << "the item's first criterion fixes the kind";
        EXPECT_FALSE(tela.RBDataProducao->isEnabled());
        EXPECT_TRUE(tela.DBGrid1->columnVisible(QStringLiteral("DATA_INICIAL")));
        // 4 + 5 + 2 is more than the 10 units of the item.
        noDialogo([&](TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao& dialogo) {
            EXPECT_TRUE(dialogo.pnlData->isVisible());
            typeInto(dialogo.DBEdit4, QStringLiteral("2"));
            // The message is announced before the click, since it comes up while the click is
            // still running. Its 11 is the sum with the new criterion included, not the quantity
            // typed.
            dialogs->expect(QStringLiteral("Quantidade do critério(11) deve ser menor ou igual a quantidade do Pedido(10)!!\n\n"
                                           "Obs: Aqui é considerado a quantidade da composição do produto."),
                            ui::mrOk);
            click(dialogo.B_Grava);
            EXPECT_TRUE(dialogo.isVisible()) << "the refused criterion stays on the dialog";
            typeInto(dialogo.DBEdit4, QStringLiteral("1"));
            saveScreenshot(dialogo, QStringLiteral("order_item_criterion"));
            // 4 + 5 + 1 = 10: a sum equal to the item's quantity is accepted, and the dialog
            // closes.
            click(dialogo.B_Grava);
        });
        click(tela.B_Adiciona);
        EXPECT_EQ(tela.Q_CriterioExpedicao->recordCount(), 3);
        // The 5 becomes 4: its old quantity is left out of the sum.
        noDialogo([&](TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao& dialogo) {
            typeInto(dialogo.DBEdit4, QStringLiteral("4"));
            click(dialogo.B_Grava);
        });
        // The double click on the second row opens the same dialog for a change. If the old 5
        // still counted, the sum would be 10 + 4 = 14 and the save would be refused.
        doubleClickCell(tela.DBGrid1->tree(), 1, 0);
    });
    QStringList gravadas = quantidades();
    // Sorted as text, so the check does not depend on which id the new criterion received. Two
    // "4V" and no "5V" show that the second row was the one changed.
    gravadas.sort();
    EXPECT_EQ(gravadas, (QStringList{"1V", "4V", "4V"}));
}

TEST_F(ItemCriteria, ADeleteIsAskedAndAutomaticOrCampaignCriteriaAreNotKeptByHand)
{
    // Only 802 becomes automatic. 801 stays a manual criterion, so the same grid offers one row
    // that is refused and one that can be deleted.
    exec(QStringLiteral("UPDATE KORVO_VEN.CRITERIO_EXPEDICAO SET AUTOMATICO = 1 WHERE ID_CRITERIO_EXPEDICAO = 802"));
    naPaginaDeExpedicao(pedido, [&](TF_DigitacaoPedidoDetalheProduto& tela) {
        clickCell(tela.DBGrid1->tree(), 1, 0);
        dialogs->expect(QStringLiteral("Critério de Expedição incluido automaticamente, não será possível Alterar !"), ui::mrOk);
        click(tela.B_Altera);
        // The refusal comes instead of the delete question: no "Deseja excluir registro?" is
        // announced for this row.
        dialogs->expect(QStringLiteral("Critério de Expedição incluido automaticamente, não será possível Excluir !"), ui::mrOk);
        click(tela.B_Exclui);
        clickCell(tela.DBGrid1->tree(), 0, 0);
        // The same row is asked about twice: No has to keep it, and Yes then removes it.
        dialogs->expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        click(tela.B_Exclui);
        dialogs->expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        click(tela.B_Exclui);
        EXPECT_EQ(tela.Q_CriterioExpedicao->recordCount(), 1);
    });
    EXPECT_EQ(quantidades(), QStringList{"5V"});
    // Set between two visits to the page, so that the second visit opens an item that already
    // belongs to a campaign.
    exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET ID_CAMPANHA_FIFO = 7 WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item));
    naPaginaDeExpedicao(pedido, [&](TF_DigitacaoPedidoDetalheProduto& tela) {
        dialogs->expect(QStringLiteral("Para a campanha FIFO o critério de Expedição será incluido automaticamente!"), ui::mrOk);
        click(tela.B_Adiciona);
        // No steps are registered for the dialog here, because the refusal has to come before it
        // opens.
        EXPECT_EQ(modalForm("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao"), nullptr);
    });
}

TEST_F(ItemCriteria, AFailedSaveLeavesTheCriteriaAsTheyWere)
{
    // Created after SetUp has inserted its two criteria, because the trigger aborts every later
    // insert into the table.
    exec(QStringLiteral("CREATE TRIGGER KORVO_VEN.FALHA_CRITERIO BEFORE INSERT ON CRITERIO_EXPEDICAO BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"));
    recordHandlerErrors();
    naPaginaDeExpedicao(pedido, [&](TF_DigitacaoPedidoDetalheProduto& tela) {
        noDialogo([&](TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao& dialogo) {
            // 4 + 5 + 1 stays within the limit, so the quantity check passes and the save reaches
            // the trigger.
            typeInto(dialogo.DBEdit4, QStringLiteral("1"));
            click(dialogo.B_Grava);
            EXPECT_TRUE(dialogo.isVisible());
            dialogs->expect(kPergunta, ui::mrNo);
            click(dialogo.B_Sair);
        });
        click(tela.B_Adiciona);
        // The page's own list must not keep the row whose insert failed.
        EXPECT_EQ(tela.Q_CriterioExpedicao->recordCount(), 2);
    });
    // An ASSERT, so that errors.first() below is not reached with an empty list.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("falha injetada"))) << errors.first().toStdString();
    EXPECT_EQ(quantidades(), (QStringList{"4V", "5V"}));
}

} // namespace
} // namespace kw::testing
