// Cancelling an order from the order list: the confirmations, the re-invoicing and invoice checks,
// the routing-system question, and the reason dialog, all through real input.
#include "tests/order_screen/OrderScreenFixture.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoCancelamento.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DataControls.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/Utf8.h"

namespace kw::testing {
namespace {

class CancelOrder : public OrderScreenTest {
protected:
    // An open order of company 1 of a bank-slip species, on no load list.
    double order()
    {
        const double pedido = demoOrder(QStringLiteral("P.FECHADO = 0 AND P.SITUACAO = 'E' AND P.SEQUENCIAL_ROMANEIO IS NULL"));
        exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 1 WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido));
        return pedido;
    }


    // Clicks "&Cancela"; the steps run on the reason dialog when it opens (by default it is left by
    // "&Sair"). False when it did not open.
    bool cancel(std::deque<std::function<void(TF_DigitacaoPedidoCancelamento&)>> steps = {})
    {
        if (steps.empty()) steps.push_back([](TF_DigitacaoPedidoCancelamento& d) { click(d.B_Sair); });
        return onDialog<TF_DigitacaoPedidoCancelamento>([this] { click(list->B_Cancela); }, std::move(steps));
    }

    QString situacao(double pedido)
    {
        return scalar(QStringLiteral("SELECT SITUACAO || '/' || COALESCE(SEQUENCIAL_MOTIVO_CANCELAMENTO, 0) FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                          .arg(pedido))
            .toString();
    }

    const QString pergunta = U("Deseja cancelar o pedido selecionado ?");
};

// What stops before the reason dialog: the first question, a re-invoiced order, a live invoice, the
// second question of an invoiced order, the routing-system question.
TEST_F(CancelOrder, TheChecksBeforeTheDialog)
{
    const double pedido = order();
    const QString numero = QString::number(static_cast<qlonglong>(pedido));
    struct Case {
        const char* nome;
        QStringList fixture;
        std::vector<std::pair<QString, int>> mensagens;
        bool dialogo;
    };
    const QString invoice = QStringLiteral("INSERT INTO KORVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO)"
                                           " VALUES (990, %1, 1, '%2')").arg(pedido);
    const Case cases[] = {
        {"answered No", {}, {{pergunta, ui::mrNo}}, false},
        {"re-invoiced",
         {QStringLiteral("INSERT INTO KORVO_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO)"
                         " VALUES (1, 45, %1)").arg(pedido)},
         {{pergunta, ui::mrYes}, {U("Não é possivel Cancelar o Pedido ") + numero + U(", ele esta vinculado ao Boletim de Ocorrencia 45"), ui::mrOk}},
         false},
        {"live invoice", {invoice.arg("A")}, {{pergunta, ui::mrYes}, {U("É necessário cancelar a(s) nota(s) referente(s) a este pedido! "), ui::mrOk}}, false},
        {"cancelled invoice, No", {invoice.arg("C")}, {{pergunta, ui::mrYes}, {U("Confirma o cancelamento do pedido?"), ui::mrNo}}, false},
        {"cancelled invoice, Yes", {invoice.arg("C")}, {{pergunta, ui::mrYes}, {U("Confirma o cancelamento do pedido?"), ui::mrYes}}, true},
        {"routing, No",
         {QStringLiteral("INSERT INTO KORVO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR_PEDIDO, ID_RETORNO_ROTEIRIZADOR, SEQUENCIAL_PEDIDO,"
                         " CODIGO_EMPRESA) VALUES (3, 812, %1, 1)").arg(pedido)},
         {{pergunta, ui::mrYes}, {U("O pedido que está tentando cancelar está vinculado ao roteirizador 812, deseja realmente cancelar o pedido?"), ui::mrNo}},
         false},
        {"routing, Yes",
         {QStringLiteral("INSERT INTO KORVO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR_PEDIDO, ID_RETORNO_ROTEIRIZADOR, SEQUENCIAL_PEDIDO,"
                         " CODIGO_EMPRESA) VALUES (3, 812, %1, 1)").arg(pedido)},
         {{pergunta, ui::mrYes}, {U("O pedido que está tentando cancelar está vinculado ao roteirizador 812, deseja realmente cancelar o pedido?"), ui::mrYes}},
         true},
    };
    openList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        for (const QString& sql : c.fixture) exec(sql);
        focusOrder(pedido);
        for (const auto& [texto, botao] : c.mensagens) dialogs->expect(texto, botao);
        EXPECT_EQ(cancel(), c.dialogo);
        EXPECT_EQ(situacao(pedido), U("E/0"));
        exec("DELETE FROM KORVO_VEN.BOLETIM_PEDIDO_REFATURADO");
        exec("DELETE FROM KORVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 990");
        exec("DELETE FROM KORVO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO");
    }
}

TEST_F(CancelOrder, TheReasonIsRequiredAndTheOrderIsCancelledWithIt)
{
    const double pedido = order();
    openList();
    focusOrder(pedido);
    dialogs->expect(pergunta, ui::mrYes);
    EXPECT_TRUE(cancel({[&](TF_DigitacaoPedidoCancelamento& d) {
                            QStringList motivos;
                            for (int i = 0; i < d.cmbMotivo->count(); ++i) motivos << d.cmbMotivo->itemText(i).trimmed();
                            EXPECT_EQ(motivos, (QStringList{U(""), U("DESISTENCIA DO CLIENTE"), U("FALTA DE PRODUTO")}));  // never "SISTEMA"
                            saveScreenshot(d, QStringLiteral("order_cancel"));
                            dialogs->expect(U("É Necessário Informar o Motivo de Cancelamento!"), ui::mrOk);
                            click(d.btnConfirmar);
                            EXPECT_EQ(situacao(pedido), U("E/0"));
                            pick(d.cmbMotivo, U("FALTA DE PRODUTO"));
                            click(d.btnConfirmar);
                        }}));
    EXPECT_EQ(modalForm("TF_DigitacaoPedidoCancelamento"), nullptr);
    EXPECT_EQ(situacao(pedido), U("C/3"));
    // the list was searched again and stays on the order, now cancelled
    EXPECT_EQ(list->MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asFloat(), pedido);
    EXPECT_EQ(list->MainTable->fieldByName(QStringLiteral("CONDICAO_PEDIDO"))->asString(), U("CANCELADO"));
    EXPECT_FALSE(list->B_Cancela->isEnabled());
}

// A card order whose species has no link integration: its card side cannot be undone here, so the
// order stays as it was and the user is told why.
TEST_F(CancelOrder, ACardOrderWithoutLinkIntegrationIsNotCancelled)
{
    const double pedido = order();
    exec("UPDATE KORVO_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = 2 WHERE ID_ESPECIE_COBRANCA = 3");
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 3, ID_LINK = 'abc' WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido));
    openList();
    focusOrder(pedido);
    dialogs->expect(pergunta, ui::mrYes);
    EXPECT_TRUE(cancel({[&](TF_DigitacaoPedidoCancelamento& d) {
                            pick(d.cmbMotivo, U("DESISTENCIA DO CLIENTE"));
                            dialogs->expect(U("O pedido não foi cancelado.\rA espécie de cobrança cartão deste pedido não é integrada ao Checkout "
                                              "Cielo: o pagamento precisa ser cancelado na operadora antes do pedido."),
                                            ui::mrOk);
                            click(d.btnConfirmar);
                            EXPECT_TRUE(d.isVisible());  // still open
                            click(d.B_Sair);
                        }}));
    EXPECT_EQ(situacao(pedido), U("E/0"));
}

// A card order with a payment link: the link's payment is voided and the link deleted at the acquirer
// before the order is cancelled; when that cannot be done the order stays as it was.
class CancelCardOrder : public CancelOrder {
protected:
    void SetUp() override
    {
        CancelOrder::SetUp();
        qputenv("KORVO_ROLE_PASSWORD", "papel-teste");
        qputenv("KORVO_CA_FILE", acquirer.certificateFile().toUtf8());
        // The payment-link client connects by itself with the session's server, user and password.
        module->Database1->setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(database.path()), QStringLiteral("USER NAME=ADMIN"),
                                      QStringLiteral("PASSWORD=demo")});
        module->Database1->bindHandle(session->handle());
        exec(QStringLiteral("UPDATE KORVO_MAT.INTEGRACAO_API SET URL = '%1', USUARIO = 'loja', SENHA = 'segredo', TOKEN = 'tok', "
                            "VALIDADE_TOKEN = SYSDATE + 1 WHERE ID_INTEGRACAO_API = 1").arg(acquirer.url("/api/")));
        pedido = order();
        exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 3, ID_LINK = 'lnk-1', URL_LINK = 'https://pay.test/x', "
                            "CARTAO_SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido));
    }
    void TearDown() override
    {
        acquirer.stop();
        qunsetenv("KORVO_ROLE_PASSWORD");
        qunsetenv("KORVO_CA_FILE");
        CancelOrder::TearDown();
    }

    // Cancels the order with a reason; `recusa` when the card side is expected to stop it.
    void cancelWithReason(bool recusa)
    {
        focusOrder(pedido);
        dialogs->expect(pergunta, ui::mrYes);
        EXPECT_TRUE(cancel({[&](TF_DigitacaoPedidoCancelamento& d) {
            pick(d.cmbMotivo, U("DESISTENCIA DO CLIENTE"));
            if (recusa) dialogs->answer(ui::mrOk);
            click(d.btnConfirmar);
            if (recusa) {
                EXPECT_TRUE(d.isVisible());
                click(d.B_Sair);
            }
        }}));
    }

    FakeHttpServer acquirer{QStringLiteral("127.0.0.1")};  // https: the credentials go only over it
    double pedido = 0;
};

TEST_F(CancelCardOrder, AKnownPaymentIsVoidedAndTheLinkDeletedBeforeTheOrderIsCancelled)
{
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'ord-9' WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido));
    acquirer.on("/api/orders/ord-9/void", FakeAnswer::text(200, R"({"status":5})", "application/json"));
    acquirer.on("/api/links/lnk-1", FakeAnswer::text(204, ""));
    openList();
    cancelWithReason(false);
    EXPECT_EQ(acquirer.requestCount("/api/links/lnk-1/payments"), 0);  // the order number was known
    EXPECT_EQ(acquirer.requestCount("/api/orders/ord-9/void"), 1);
    EXPECT_EQ(acquirer.requestCount("/api/links/lnk-1"), 1);
    EXPECT_EQ(situacao(pedido), U("C/2"));
}

TEST_F(CancelCardOrder, WithoutAnOrderNumberInThePaymentsNothingIsVoidedAndTheLinkIsDeleted)
{
    acquirer.on("/api/links/lnk-1/payments", FakeAnswer::text(200, R"({"orders":[]})", "application/json"));
    acquirer.on("/api/links/lnk-1", FakeAnswer::text(204, ""));
    openList();
    cancelWithReason(false);
    EXPECT_EQ(acquirer.requestCount("/api/links/lnk-1/payments"), 1);
    EXPECT_EQ(acquirer.requestCount("/api/links/lnk-1"), 1);
    EXPECT_EQ(situacao(pedido), U("C/2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CARTAO_SITUACAO || '/' || COALESCE(ID_LINK, '-') FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                         .arg(pedido)).toString(), U("C/-"));
}

// The card side that fails keeps the order: a void the acquirer refuses, a payments query that
// fails (a payment made on the link could not be voided), a link that cannot be deleted.
TEST_F(CancelCardOrder, AFailingCardStepKeepsTheOrder)
{
    struct Case { const char* nome; const char* numero; int pagamentos, anulacao, exclusao; };
    const Case cases[] = {
        {"void refused", "ord-9", 0, 500, 204},
        {"payments query failed", nullptr, 500, 0, 204},
        {"link delete failed", "ord-9", 0, 200, 500},
    };
    openList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET ORDER_NUMBER_LINK = %1, CARTAO_SITUACAO = 'A', ID_LINK = 'lnk-1' WHERE SEQUENCIAL_PEDIDO = %2")
                 .arg(c.numero ? QStringLiteral("'%1'").arg(QLatin1String(c.numero)) : QStringLiteral("NULL")).arg(pedido));
        acquirer.on("/api/links/lnk-1/payments", FakeAnswer::text(c.pagamentos ? c.pagamentos : 200, R"({"orders":[]})", "application/json"));
        acquirer.on("/api/orders/ord-9/void", FakeAnswer::text(c.anulacao ? c.anulacao : 200, R"({"status":5})", "application/json"));
        acquirer.on("/api/links/lnk-1", FakeAnswer::text(c.exclusao, ""));
        cancelWithReason(true);
        EXPECT_EQ(situacao(pedido), U("E/0"));
    }
}

} // namespace
} // namespace kw::testing
