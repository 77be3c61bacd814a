// The rules of the payment-link exchange, case by case.
#include "services/CheckoutRegras.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace kw {
namespace {

// Runs the payment-link rules as plain functions on tables of inputs, with no server or database
// involved. The rules can be read as a chain: getCamposJsonString takes a field from an answer,
// CodigoSituacaoPagamento turns a status name into a code from 0 to 8, and the code decides the
// effect on the order. The other rules build what is sent, such as method, body and amounts, or
// turn the outcome into log and error texts. Code 0 stands for an unknown name and has no effect
// on an order.
TEST(PayLinkRules, OperationLettersGiveMethodLogWordAndBody)
{
    // Letters outside I, U, G and D, and the empty text too, fall back to PATCH with a body, and
    // the log then shows the method name as its word.
    struct Case {
        const char* letra;
        const char* metodo;
        const char* palavra;
        bool corpo;
    } cases[] = {{"I", "POST", "INCLUSÃO", true}, {"U", "PUT", "ALTERAÇÃO", true},  {"G", "GET", "CONSULTA", false},
                 {"D", "DELETE", "EXCLUSÃO", false}, {"X", "PATCH", "PATCH", true}, {"", "PATCH", "PATCH", true}};
    for (const Case& c : cases) {
        const OperacaoApi op = MetodoDaOperacao(QString::fromUtf8(c.letra));
        EXPECT_STREQ(op.metodo, c.metodo) << c.letra;
        EXPECT_EQ(op.palavraLog, QString::fromUtf8(c.palavra)) << c.letra;
        EXPECT_EQ(op.levaCorpo, c.corpo) << c.letra;
    }
    // With no name the log word stands alone, without a leading space.
    EXPECT_EQ(IdentificadorLog(QString(), QStringLiteral("D")), QStringLiteral("EXCLUSÃO"));
    EXPECT_EQ(IdentificadorLog(QStringLiteral("PEDIDO"), QStringLiteral("G")), QStringLiteral("PEDIDO CONSULTA"));
    EXPECT_EQ(RetornaOperacao(QStringLiteral("D")), QStringLiteral("delete"));
    EXPECT_EQ(RetornaOperacao(QStringLiteral("I")), QStringLiteral("insert"));
    // G gives update here although MetodoDaOperacao maps it to GET.
    EXPECT_EQ(RetornaOperacao(QStringLiteral("G")), QStringLiteral("update"));
}

TEST(PayLinkRules, LogSituationFollowsTheStatusRanges)
{
    // The cases sit on the edges of the ranges: 200 to 299 is concluded, 300 to 414 is pending at
    // the client and 500 to 511 pending at the server. 415, 499 and 512 fall outside them and
    // count as unknown. 10061 is a socket error for a refused connection, not an HTTP status.
    // resolve is 0 only for the concluded range.
    struct Case {
        int status;
        const char* situacao;
        int resolve;
    } cases[] = {{200, "Integração Concluida", 0},
                 {299, "Integração Concluida", 0},
                 {300, "Integração Pendente (Cliente)", 1},
                 {404, "Integração Pendente (Cliente)", 1},
                 {414, "Integração Pendente (Cliente)", 1},
                 {415, "ERRO DESCONHECIDO", 1},
                 {499, "ERRO DESCONHECIDO", 1},
                 {500, "Integração Pendente (Servidor)", 1},
                 {511, "Integração Pendente (Servidor)", 1},
                 {512, "ERRO DESCONHECIDO", 1},
                 {10061, "Conexão Recusada (Servidor não está online)", 1},
                 {0, "ERRO DESCONHECIDO", 1}};
    for (const Case& c : cases) {
        const SituacaoIntegracao s = SituacaoPorStatus(c.status);
        EXPECT_EQ(s.situacao, QString::fromUtf8(c.situacao)) << c.status;
        EXPECT_EQ(s.resolve, c.resolve) << c.status;
    }
    // An answered 2xx whose answer could not be read or applied is no concluded integration.
    EXPECT_EQ(SituacaoPorStatus(201, true).situacao, QStringLiteral("Integração Pendente (Servidor)"));
    EXPECT_EQ(SituacaoPorStatus(201, true).resolve, 1);
    // The flag changes nothing for a status that has already failed.
    EXPECT_EQ(SituacaoPorStatus(503, true).situacao, QStringLiteral("Integração Pendente (Servidor)"));
    EXPECT_EQ(SituacaoPorStatus(201).ultimaMensagem, QStringLiteral("Integração OK"));
    EXPECT_EQ(SituacaoPorStatus(10061).ultimaMensagem, QStringLiteral("Não Houve Integração"));
    EXPECT_EQ(SituacaoPorStatus(503).ultimaMensagem, QStringLiteral("Integração com pendências"));
}

TEST(PayLinkRules, FieldSearchIsDepthFirstIntoTheFirstArrayElementOnly)
{
    // extra exists only in the second order, so a search for it gives nothing, and orderNumber
    // gives A1, never B2.
    const QString pagamentos = QStringLiteral(
        R"({"productId":"p1","orders":[{"orderNumber":"A1","payment":{"status":"Paid","price":1500}},{"orderNumber":"B2","extra":"x"}]})");
    // Field names are trimmed and matched without regard to case. payment and orders hold an
    // object and an array, so they give empty text, the same as a missing field.
    struct Case {
        const char* campo;
        const char* valor;
    } cases[] = {{"orderNumber", "A1"},  {" ORDERNUMBER ", "A1"}, {"status", "Paid"}, {"price", "1500"}, {"extra", ""},
                 {"payment", ""},        {"orders", ""},          {"nada", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(getCamposJsonString(pagamentos, QString::fromUtf8(c.campo)), QString::fromUtf8(c.valor)) << c.campo;
    // Unreadable JSON gives empty text instead of an exception.
    EXPECT_EQ(getCamposJsonString(QStringLiteral("{not json"), QStringLiteral("id")), QString());
    // Each character outside ASCII becomes one question mark: ç and ã give two, where replacing
    // UTF-8 bytes would give four.
    EXPECT_EQ(getCamposJsonString(QStringLiteral(R"({"id":"ação"})"), QStringLiteral("id")), QStringLiteral("a??o"));
    EXPECT_EQ(getCamposJsonString(QStringLiteral(R"({"ok":true,"n":2.5})"), QStringLiteral("ok")), QStringLiteral("true"));
    EXPECT_EQ(getCamposJsonString(QStringLiteral(R"({"ok":true,"n":2.5})"), QStringLiteral("n")), QStringLiteral("2.5"));
}

TEST(PayLinkRules, PaymentStatusNamesMapToCodes)
{
    // Portuguese and English names share a code, and case is ignored, also for Ã. The match is on
    // the whole name: PAGOS is not PAGO, and the text 7 is not taken as a code.
    struct Case {
        const char* nome;
        int codigo;
    } cases[] = {{"PENDENTE", 1}, {"pending", 1},        {"Pago", 2},           {"paid", 2},      {"NEGADO", 3},     {"Denied", 3},
                 {"EXPIRADO", 4}, {"expired", 4},        {"CANCELADO", 5},      {"canceled", 5},  {"Anulado", 5},    {"VOIDED", 5},
                 {"NÃO FINALIZADO", 6}, {"não finalizado", 6}, {"Not Finished", 6}, {"AUTORIZADO", 7}, {"authorized", 7}, {"Chargeback", 8},
                 {"", 0},         {"PAGOS", 0},          {"7", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CodigoSituacaoPagamento(QString::fromUtf8(c.nome)), c.codigo) << c.nome;
}

TEST(PayLinkRules, StatusEffectsOnTheOrder)
{
    struct Case {
        int status;
        const char* link;     // situacao/cartao/operacao on the payments of a link, "" nothing
        const char* pedido;   // cartao/operacao by order number, "" nothing
    } cases[] = {{0, "", ""},          {1, "", ""},          {2, "A/A/P", "A/F"}, {3, "C/R/C", "R/C"}, {4, "C/C/C", "C/C"},
                 {5, "C/C/C", "C/C"},  {6, "", ""},          {7, "A/A/P", "A/F"}, {8, "C/C/C", "C/C"}};
    for (const Case& c : cases) {
        const auto l = EfeitoPagamentoLink(c.status);
        // A status without effect gives a null QString, which Qt compares as equal to the empty
        // text in the table.
        EXPECT_EQ(l ? l->situacaoPedido + u'/' + l->cartaoSituacao + u'/' + l->operacao : QString(), QString::fromLatin1(c.link)) << c.status;
        const auto p = EfeitoPagamentoPedido(c.status);
        EXPECT_EQ(p ? p->cartaoSituacao + u'/' + p->operacao : QString(), QString::fromLatin1(c.pedido)) << c.status;
    }
    // A null recusa marks the statuses that let the capture go on, 2 and 7, the same two that give
    // A/F by order number.
    struct Captura {
        int status;
        const char* recusa;
    } capturas[] = {{1, "Transação em processamento"}, {6, "Transação em processamento"}, {3, "Transação não autorizada"},
                    {4, "Transação expirada"},         {5, "Transação cancelada pelo logista"}, {8, "Transação cancelada pelo cliente"},
                    {2, nullptr},                      {7, nullptr}};
    for (const Captura& c : capturas) {
        const auto r = RecusaCaptura(c.status);
        // value_or turns a missing refusal into a plain mismatch instead of reading an empty
        // optional.
        if (c.recusa)
            EXPECT_EQ(r.value_or(QString()), QStringLiteral("Erro ao capturar a transação: ") + QString::fromUtf8(c.recusa)) << c.status;
        else
            EXPECT_FALSE(r) << c.status;
    }
    // Status 5 alone confirms a cancellation; 4 and 8 have the same effect on the order but do not
    // confirm one.
    for (int s = 0; s <= 8; ++s)
        EXPECT_EQ(CancelamentoConfirmado(s), s == 5) << s;
}

TEST(PayLinkRules, AmountsAndTheCaptureOrVoidSuffix)
{
    EXPECT_EQ(DigitosCentavos(123.45), QStringLiteral("12345"));
    // As a double, 0.1 + 0.2 is slightly above 0.3; rounding to cents gives 30.
    EXPECT_EQ(DigitosCentavos(0.1 + 0.2), QStringLiteral("30"));
    // Three decimals are kept: 12.3456 is 12345.6 thousandths and rounds up to 12346.
    EXPECT_EQ(DigitosGramas(12.3456), QStringLiteral("12346"));
    EXPECT_EQ(SufixoValor(QStringLiteral("void"), 100.0, 100.0), QStringLiteral("/void"));
    // The amount is added only when it differs from the total, and in cents: 99.5 gives 9950.
    EXPECT_EQ(SufixoValor(QStringLiteral("void"), 100.0, 99.5), QStringLiteral("/void?amount=9950"));
    // Comparing the doubles directly would make this a partial capture; both sides are 30 cents,
    // so no amount is added.
    EXPECT_EQ(SufixoValor(QStringLiteral("capture"), 0.1 + 0.2, 0.3), QStringLiteral("/capture"));
}

TEST(PayLinkRules, LinkBodyAndAnswersAsTheApiTakesThem)
{
    const QJsonObject criacao = CorpoLink({QStringLiteral("77"), QStringLiteral("desc"), QStringLiteral("12345"), QStringLiteral("2500")}, true);
    // QJsonObject writes its keys sorted, capitals first, which fixes the expected order. Price
    // and weight go out as strings. The raw string needs the x delimiter because the bracket after
    // 77 is followed by a quote, which would end a plain one.
    EXPECT_EQ(QString::fromUtf8(QJsonDocument(criacao).toJson(QJsonDocument::Compact)),
              QStringLiteral(R"x({"SoftDescriptor":"Pedido77","Type":"Asset","description":"desc","name":"Pedido (77)","price":"12345",)x"
                             R"x("shipping":{"type":"Free"},"showDescription":"true","weight":"2500"})x"));
    // showDescription is present only when the second argument is true.
    EXPECT_FALSE(CorpoLink({}, false).contains(QStringLiteral("showDescription")));
    // The name is cut to 20 characters, the quantity has three decimals, and the price uses a
    // decimal comma without a thousands separator.
    EXPECT_EQ(EntradaDescricaoProduto(QStringLiteral("PICANHA BOVINA RESFRIADA KG"), 12.5, 1234.5),
              QStringLiteral("PICANHA BOVINA RESFR - 12,500(KG) - R$ 1234,50|"));
    // A short name is padded to the same 20: 7 letters, 13 spaces and the 3 characters of the
    // separator make 23.
    EXPECT_EQ(EntradaDescricaoProduto(QStringLiteral("ALCATRA"), 1, 2).left(23), QStringLiteral("ALCATRA              - "));
    // The error object carries the status the exchange ended with; its message is what the clerk reads.
    const QString erro = RetornaJsonErro(503, QStringLiteral("Erro ao executar X: fora do ar"));
    EXPECT_EQ(erro, QStringLiteral(R"({"errorCode":"503","message":"Erro ao executar X: fora do ar","status":"Erro"})"));
    // Only the error object is unpacked to its message. Plain text comes back unchanged, and so
    // does an object with status PAID, so a message field alone is not enough.
    EXPECT_EQ(MensagemDoErro(erro), QStringLiteral("Erro ao executar X: fora do ar"));
    EXPECT_EQ(MensagemDoErro(QStringLiteral("Pedido não foi encontrado, Verifique.")), QStringLiteral("Pedido não foi encontrado, Verifique."));
    EXPECT_EQ(MensagemDoErro(QStringLiteral(R"({"status":"PAID","message":"x"})")), QStringLiteral(R"({"status":"PAID","message":"x"})"));
    // The expired-link answer: every value a string, the time in UTC with Z, its payment expired.
    const QDateTime agora(QDate(2026, 3, 4), QTime(10, 20, 30), QTimeZone::utc());
    const QString expirado = RetornaJsonLinkExpirado(agora);
    // CodigoSituacaoPagamento reads this name as 4, ignoring case, so the answer leads to the
    // effect of an expired payment.
    EXPECT_EQ(getCamposJsonString(expirado, QStringLiteral("status")), QStringLiteral("EXPIRED"));
    EXPECT_EQ(getCamposJsonString(expirado, QStringLiteral("createdDate")), QStringLiteral("2026-03-04T10:20:30Z"));
    EXPECT_EQ(getCamposJsonString(expirado, QStringLiteral("price")), QStringLiteral("0"));
    EXPECT_EQ(getCamposJsonString(expirado, QStringLiteral("numberOfPayments")), QStringLiteral("1"));
}

} // namespace
} // namespace kw
