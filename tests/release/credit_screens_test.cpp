// The credit-limit request screens worked as a clerk does: a request filed from the order screen's
// button, the permission checked on that road too, and the request list with its detail.
#include "tests/order_screen/OrderScreenFixture.h"

#include "orders/ServicosPedido.h"
#include "release/U_Solicita_Alteracao_Limite_Credito.h"
#include "release/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TNumEdit.h"
#include "tests/support/Utf8.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace kw::testing {
namespace {

// Expected on two roads: from the service that the order screen calls, and from the list opened on
// its own.
const QString kSemPermissao = U("Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique em "
                                "Parâmetros de Vendas, abas Crédito e Cobrança, Análise de Crédito.");

// Runs the request screens through the service table that the order screens share, so both the
// button and a direct call end in the same registered function.
class CreditScreensTest : public OrderScreenTest {
protected:
    void SetUp() override
    {
        OrderScreenTest::SetUp();
        // The table outlives a single test, so it is emptied first and filled afterwards. In the
        // other order the registration would be wiped out.
        ServicosDoPedido() = ServicosPedido();
        RegistraSolicitacaoCredito();
    }
    void TearDown() override
    {
        // Leaves no registered service behind for tests that expect the table empty.
        ServicosDoPedido() = ServicosPedido();
        OrderScreenTest::TearDown();
    }

    // Runs the steps on the request detail once it is shown modally.
    static void onDetail(std::function<void(TF_Solicita_Alteracao_Limite_Credito_Detalhe&)> steps)
    {
        // The detail does not exist yet at this point, so it is passed as a function that reads
        // the global pointer when asked. The steps are copied because they run after this call has
        // returned.
        whenShownModally([] { return static_cast<QWidget*>(F_Solicita_Alteracao_Limite_Credito_Detalhe.data()); },
                         [steps] { steps(*F_Solicita_Alteracao_Limite_Credito_Detalhe); });
    }

    static int requestCount() { return scalar(U("SELECT COUNT(*) FROM KORVO_FIN.LIMITE_SOLICITACAO")).toInt(); }
};

TEST_F(CreditScreensTest, TheOrderScreensButtonFilesARequestForTheOrdersCustomer)
{
    const double pedido = demoOrder(U("P.CODIGO_CLIENTE IS NOT NULL"));
    // Customer and name are read from the database, so that any demo order with a customer will
    // do.
    const double cliente = scalar(U("SELECT CODIGO_CLIENTE FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)).toDouble();
    const QString razao = scalar(U("SELECT RAZAO_SOCIAL FROM KORVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = %1").arg(cliente)).toString();
    const int antes = requestCount();
    openList();
    // Set inside the nested steps: if the request screen never opened, none of its checks would
    // run, and only this flag would show it.
    bool viu = false;
    changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                             ASSERT_TRUE(tela.B_SolicitaCredito->isEnabled());
                             // Must be set up before the click on B_SolicitaCredito below, because
                             // that click returns only when the modal request screen has closed.
                             onDetail([&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& detalhe) {
                                 viu = true;
                                 // The customer comes from the order and cannot be changed here.
                                 EXPECT_FALSE(detalhe.DBE_Codigo->isEnabled());
                                 EXPECT_FALSE(detalhe.B_ProcuraCliente->isEnabled());
                                 EXPECT_FALSE(detalhe.B_Novo->isEnabled());
                                 EXPECT_EQ(detalhe.DBE_Codigo->text().toDouble(), cliente);
                                 EXPECT_EQ(detalhe.DBT_RazaoSocial->text(), razao);
                                 EXPECT_EQ(detalhe.DBT_Origem->text(), U("Pedido Desktop"));
                                 EXPECT_EQ(detalhe.DBT_Situacao->text(), U("Pendente"));
                                 typeInto(detalhe.DBE_LimiteSolicitado, U("25000"));
                                 typeInto(detalhe.DBM_Motivo, U("COMPRA DE FIM DE ANO"));
                                 saveScreenshot(detalhe, U("credit_request_from_order"));
                                 // The last step on this screen: nothing here closes it, as a
                                 // successful save does that itself and hands control back to the
                                 // order screen.
                                 click(detalhe.B_Grava);
                             });
                             click(tela.B_SolicitaCredito);
                         },
                         [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
    ASSERT_TRUE(viu) << "the request screen did not open";
    // Stops the test here if no row was added, since the query below would then read some older
    // request.
    ASSERT_EQ(requestCount(), antes + 1);
    // Ids rise with each request, so the highest one is the row just filed. Joining with || gives
    // NULL as soon as one column is NULL, so a field left unset fails the comparison too.
    auto linha = scalar(U("SELECT CODIGO_CLIENTE || '|' || ORIGEM || '|' || SITUACAO || '|' || USUARIO || '|' || VALOR_SOLICITADO || '|' || MOTIVO"
                          " FROM KORVO_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO = (SELECT MAX(ID_LIMITE_SOLICITACAO) FROM KORVO_FIN.LIMITE_SOLICITACAO)"));
    EXPECT_EQ(linha.toString(), U("%1|PD|P|ADMIN|25000|COMPRA DE FIM DE ANO").arg(cliente));
    // The list and its detail went when the request was done.
    EXPECT_TRUE(F_Solicita_Alteracao_Limite_Credito.isNull());
}

TEST_F(CreditScreensTest, ARequestFromAnyCallerIsRefusedToAUserWhoMayNotAskForCredit)
{
    // Without a WHERE the right is withdrawn from all users in all companies, whichever of them
    // the test session uses.
    exec(U("UPDATE KORVO_VEN.PERMISSAO_ANALISE_CREDITO SET SOLICITAR_CREDITO = 0"));
    const int antes = requestCount();
    // Scripted before the call, because the message is shown and answered while the call is still
    // running.
    dialogs->expect(kSemPermissao);
    // Calls the service directly and not through the button, so the permission has to be checked
    // in the service itself.
    ServicosDoPedido().solicitaAlteracaoLimiteCredito(U("PD"), 1);
    EXPECT_EQ(dialogs->messages().back().icon, ui::MsgIcon::Error);
    EXPECT_EQ(requestCount(), antes);
    // The refusal must come without leaving a list form behind.
    EXPECT_TRUE(F_Solicita_Alteracao_Limite_Credito.isNull());
}

TEST_F(CreditScreensTest, ClosingANewRequestWithoutSavingAsksAndNoLeavesNoRow)
{
    const int antes = requestCount();
    onDetail([&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& detalhe) {
        // Typing an amount is what makes the record count as changed; the question on leaving
        // depends on it.
        typeInto(detalhe.DBE_LimiteSolicitado, U("1000"));
        dialogs->expect(U("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        click(detalhe.B_Sair);
    });
    // Runs the steps prepared above and returns once the detail is closed, so the count that
    // follows is final.
    ServicosDoPedido().solicitaAlteracaoLimiteCredito(U("PD"), 1);
    EXPECT_EQ(requestCount(), antes);
}

// A request needs the amount and the reason: "&Grava" without them says which is missing, puts the
// cursor there and saves nothing; with both it saves.
TEST_F(CreditScreensTest, ARequestWithoutAmountOrReasonIsRefusedAtTheField)
{
    const int antes = requestCount();
    const QString semValor = U("Informe o limite solicitado.");
    const QString negativo = U("O limite solicitado não pode ser negativo.");
    const QString semMotivo = U("Informe o motivo da solicitação.");
    // One open screen goes through three refusals and then a save, all within the single service
    // call below. Each refusal must therefore leave the screen usable for the next step.
    onDetail([&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& detalhe) {
        // Amount and reason are both missing here, yet only the amount is reported: the checks run
        // in that order and stop at the first that fails.
        dialogs->expect(semValor);
        click(detalhe.B_Grava);
        EXPECT_TRUE(detalhe.isVisible());
        EXPECT_TRUE(detalhe.DBE_LimiteSolicitado->hasFocus());
        EXPECT_EQ(requestCount(), antes);

        typeInto(detalhe.DBE_LimiteSolicitado, U("-5"));
        // The reason is still missing, so this message also shows that the sign of the amount is
        // checked before the reason.
        dialogs->expect(negativo);
        click(detalhe.B_Grava);
        EXPECT_TRUE(detalhe.DBE_LimiteSolicitado->hasFocus());

        // Written the Brazilian way, with a point for thousands and a comma for decimals; the row
        // must hold 25000.5.
        typeInto(detalhe.DBE_LimiteSolicitado, U("25.000,50"));
        // Three blanks count as no reason, so the text cannot be tested for its length alone.
        typeInto(detalhe.DBM_Motivo, U("   "));
        dialogs->expect(semMotivo);
        click(detalhe.B_Grava);
        EXPECT_TRUE(detalhe.DBM_Motivo->hasFocus());
        EXPECT_EQ(requestCount(), antes);

        typeInto(detalhe.DBM_Motivo, U("SAFRA"));
        click(detalhe.B_Grava);
    });
    ServicosDoPedido().solicitaAlteracaoLimiteCredito(U("PD"), 1);
    ASSERT_EQ(requestCount(), antes + 1);
    // Shared end of the two queries below, which both read the row with the highest id, the one
    // just saved.
    const QString ultima = U(" FROM KORVO_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO = (SELECT MAX(ID_LIMITE_SOLICITACAO) FROM KORVO_FIN.LIMITE_SOLICITACAO)");
    EXPECT_DOUBLE_EQ(scalar(U("SELECT VALOR_SOLICITADO") + ultima).toDouble(), 25000.5);
    EXPECT_EQ(scalar(U("SELECT MOTIVO") + ultima).toString(), U("SAFRA"));
    // Nothing left in the script means that all three expected messages were really shown.
    EXPECT_EQ(dialogs->unusedScript(), QString());
}

// Opens the request list on its own, without an order behind it or the service table.
class CreditListTest : public ScreenTest {
protected:
    void TearDown() override
    {
        // The list is destroyed before the screen fixture it was opened in.
        lista.reset();
        ScreenTest::TearDown();
    }
    // Replaces and destroys a list opened earlier, so a reference from a previous call must not be
    // used after the next one.
    TF_Solicita_Alteracao_Limite_Credito& abreLista()
    {
        lista.reset(ui::Form::create<TF_Solicita_Alteracao_Limite_Credito>());
        activate(lista.get());
        return *lista;
    }
    ui::FormPtr<TF_Solicita_Alteracao_Limite_Credito> lista;
};

TEST_F(CreditListTest, TheListFiltersByPeriodAndCustomerAndDrawsPendingRequestsRed)
{
    auto& l = abreLista();
    // Counted back from today, since the demo requests are expected to lie within the last three
    // days.
    const QString desde = QDate::currentDate().addDays(-3).toString(U("dd/MM/yyyy"));
    typeInto(l.edtDataInicial, desde);
    press(U("F9"));
    EXPECT_EQ(columnValues(*l.MainTable, U("ID_LIMITE_SOLICITACAO")), (QStringList{U("1"), U("2"), U("3")}));
    EXPECT_EQ(l.lblCliente->text(), U("< Todos >"));

    // The period typed before stays in force, so the two filters apply together.
    typeInto(l.edtCliente, U("2"));
    press(U("F9"));
    EXPECT_EQ(columnValues(*l.MainTable, U("ID_LIMITE_SOLICITACAO")), QStringList{U("2")});
    EXPECT_EQ(l.lblCliente->text(), scalar(U("SELECT RAZAO_SOCIAL FROM KORVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 2")).toString());

    dialogs->expect(U("Cliente não Cadastrado no Sistema!"));
    typeInto(l.edtCliente, U("99999"));
    press(U("F9"));
    // A refused code does not stay in the field: it goes back to 0, and the label with it to all
    // customers.
    EXPECT_EQ(l.edtCliente->value(), 0);
    EXPECT_EQ(l.lblCliente->text(), U("< Todos >"));

    // The customer is 0 again, so this search brings back the three rows that the colours are read
    // from.
    press(U("F9"));
    auto* grid = l.gridManutencaoCredito;
    // Request 1 is pending (red), 2 approved (the view's own colour); the clicked row draws selected.
    clickCell(grid->tree(), 2, 0);
    // Selection wins over the situation colour, so the row clicked is the third, leaving rows 0
    // and 1 to show their own colours.
    EXPECT_EQ(grid->cellColors(grid->model()->index(2, 0)).value(U("text")).value<QColor>(), QColor(Qt::white));
    const QColor pendente = grid->cellColors(grid->model()->index(0, 0)).value(U("text")).value<QColor>();
    const QColor aprovada = grid->cellColors(grid->model()->index(1, 0)).value(U("text")).value<QColor>();
    EXPECT_EQ(pendente, QColor(Qt::red));
    // Only red is ruled out, because the approved row takes whatever colour the view has.
    EXPECT_NE(aprovada, QColor(Qt::red));
}

TEST_F(CreditListTest, AnApprovedRequestOpensLockedAndAPendingOneTakesAChangeOfReasonAndAmount)
{
    auto& l = abreLista();
    typeInto(l.edtDataInicial, QDate::currentDate().addDays(-3).toString(U("dd/MM/yyyy")));
    press(U("F9"));
    // Rows in date order: request 1 (pending) first, then 2 (approved).
    struct Caso { int linha; bool travada; };
    // The locked request is opened first and left untouched; the pending one is then changed from
    // the same open list.
    for (const Caso c : {Caso{1, true}, Caso{0, false}}) {
        SCOPED_TRACE(c.linha);
        bool viu = false;
        whenShownModally([] { return static_cast<QWidget*>(F_Solicita_Alteracao_Limite_Credito_Detalhe.data()); }, [&] {
            auto& d = *F_Solicita_Alteracao_Limite_Credito_Detalhe;
            viu = true;
            // Customer and new-request button are locked in both cases; only the amount, the
            // reason and the save button depend on the situation.
            EXPECT_FALSE(d.DBE_Codigo->isEnabled());
            EXPECT_FALSE(d.B_Novo->isEnabled());
            EXPECT_EQ(d.DBE_LimiteSolicitado->isEnabled(), !c.travada);
            EXPECT_EQ(d.DBM_Motivo->isEnabled(), !c.travada);
            EXPECT_EQ(d.B_Grava->isEnabled(), !c.travada);
            if (c.travada) {
                // With saving disabled, B_Sair is the way out here; the return keeps the steps for
                // the pending request from running on a locked one.
                click(d.B_Sair);
                return;
            }
            typeInto(d.DBE_LimiteSolicitado, U("175000"));
            typeInto(d.DBM_Motivo, U("NOVO CONTRATO"));
            click(d.B_Grava);
        });
        // Opens the detail modally and comes back once it is closed, so viu has its final value on
        // the next line.
        doubleClickCell(l.gridManutencaoCredito->tree(), c.linha, 3);
        ASSERT_TRUE(viu);
    }
    // Situation and customer are read along with the new values to show that the change left them
    // alone: still pending, still customer 1.
    EXPECT_EQ(scalar(U("SELECT VALOR_SOLICITADO || '|' || MOTIVO || '|' || SITUACAO || '|' || CODIGO_CLIENTE FROM KORVO_FIN.LIMITE_SOLICITACAO"
                       " WHERE ID_LIMITE_SOLICITACAO = 1")).toString(),
              U("175000|NOVO CONTRATO|P|1"));
}

TEST_F(CreditListTest, TheDetailShowsTheCustomersDocumentThroughItsMaskAndTheAmountFormatted)
{
    struct Caso { const char* tipo; const char* cgc; const char* rotulo; const char* mostrado; };
    for (const Caso c : {Caso{"J", "12345678000199", "CNPJ ", "12.345.678/0001-99"}, Caso{"F", "12345678909", "CPF ", "123.456.789-09"}}) {
        SCOPED_TRACE(c.tipo);
        // Written before the list is opened, because the list reads the document together with its
        // rows. Each turn therefore opens a new list.
        exec(U("UPDATE KORVO_FIN.CLIENTE SET TIPO_PESSOA = '%1', CGC = '%2' WHERE CODIGO_CLIENTE = 1").arg(U(c.tipo), U(c.cgc)));
        auto& l = abreLista();
        typeInto(l.edtDataInicial, QDate::currentDate().addDays(-3).toString(U("dd/MM/yyyy")));
        press(U("F9"));
        bool viu = false;
        whenShownModally([] { return static_cast<QWidget*>(F_Solicita_Alteracao_Limite_Credito_Detalhe.data()); }, [&] {
            auto& d = *F_Solicita_Alteracao_Limite_Credito_Detalhe;
            viu = true;
            EXPECT_EQ(d.LBL_CNPJ->text(), U(c.rotulo));
            // The mask only adds its signs for display: 12345678000199 through 99.999.999/9999-99
            // shows as 12.345.678/0001-99.
            EXPECT_EQ(d.DBT_CNPJ->text(), U(c.mostrado));
            EXPECT_EQ(l.MainTable->fieldByName(U("CGC"))->asString(), U(c.cgc));  // the digits alone are kept
            // The amount has the focus: its plain value to type over, then the format once left.
            ASSERT_TRUE(d.DBE_LimiteSolicitado->hasFocus());
            EXPECT_EQ(d.DBE_LimiteSolicitado->text(), U("150000"));
            press(U("Tab"));
            // Leaving the field turns 150000 into 150.000,00; going by the text alone, a reader
            // would have to undo that format first.
            EXPECT_EQ(d.DBE_LimiteSolicitado->text(), U("150.000,00"));
            // Compared as a std::string because == between two char pointers would compare
            // addresses, not letters.
            if (c.tipo == std::string("J"))
                saveScreenshot(d, U("credit_request_masked_document"));
            click(d.B_Sair);
        });
        doubleClickCell(l.gridManutencaoCredito->tree(), 0, 3);
        ASSERT_TRUE(viu);
    }
}

TEST_F(CreditListTest, AUserWhoMayNotAskForCreditSeesTheListCloseItself)
{
    exec(U("UPDATE KORVO_VEN.PERMISSAO_ANALISE_CREDITO SET SOLICITAR_CREDITO = 0"));
    dialogs->expect(kSemPermissao);
    auto& l = abreLista();
    // The list closes after it has been shown, not within abreLista, so the test waits for it.
    // Closing only hides the form: lista still owns it, and l stays valid until TearDown.
    waitFor([&] { return !l.isVisible(); }, "the list to close");
}

} // namespace
} // namespace kw::testing
