/*
 * Carries out the payment-link and card operations of an order on the acquirer's API and records
 * their outcome. Each operation method describes itself as one Operacao row for executa, which
 * loads and checks the order, builds path and body, sees to the token, sends the request and hands
 * the answer to the row's processor. The processors write the order and its history row inside one
 * transaction. Failures travel as exceptions up to executa, which returns them as text, so a
 * caller compares the result with "OK". The history written by one operation supplies amounts and
 * validity to later ones.
 */
#include "services/CieloCheckout.h"

#include "services/CheckoutRegras.h"
#include "services/MirandelCheckoutConn.h"
#include "shell/LibraryQuery.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <functional>
#include <stdexcept>

KW_NS_BEGIN

// The order and the answer processors live in a named namespace: the operation table of the
// class refers to them.
namespace cielo {

// toStdString stores the text as UTF-8, so whoever catches it has to read what() with fromUtf8 or
// the accents are lost.
[[noreturn]] void falha(const QString& mensagem) { throw std::runtime_error(mensagem.toStdString()); }

const char* const kRetornoVazio = "Retorno da API vazio. Por favor verifique.";
// 360 hours are 15 days: "SYSDATE + 360 / 24" in SQL, 1296000 seconds in ProcessaRetornoPagamento.
constexpr double kHorasVigencia = 360;

// The order as the operations use it (the order query of the data module).
struct TPedido {
    double sequencialPedido = 0;
    QString numeroPedido;
    QString idLink;
    QString orderNumberLink;
    QString cartaoSituacao;
    int tipoIntegracaoApi = 0;
    QString idIntegracaoApi;
    double valorTotal = 0;      // the pre-authorization value
    double valorEnviado = 0;    // VALOR of the latest history row
    double valorTotalNota = 0;  // the receivable titles, else what was sent
    double pesoKg = 0;
    QString descricaoProdutos;
};

// Loads the order with two queries: the header with its amounts, then the items that make up
// weight and description. Throws when the order is missing, so the operations can rely on a filled
// record.
TPedido abrePedido(TMirandelCheckoutConn& conn, double sequencial)
{
    // The latest history row is the one with the highest ID. VALOR_TITULOS has no NVL, unlike the
    // other two amounts, so that "no titles" can be told from a total of zero further down.
    auto q = conn.consulta(QStringLiteral(
        "SELECT /*PRG# 0263*/ P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, P.ID_LINK, P.ORDER_NUMBER_LINK, P.CARTAO_SITUACAO, "
        "       E.TIPO_INTEGRACAO_API, E.ID_INTEGRACAO_API, "
        "       NVL(KORVO_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(P.SEQUENCIAL_PEDIDO), 0) VALOR_TOTAL, "
        "       NVL((SELECT H.VALOR FROM KORVO_VEN.HISTORICO_TRANSACAO_CARTAO H "
        "             WHERE H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(H2.ID_HISTORICO_TRANSACAO_CARTAO) "
        "                                                        FROM KORVO_VEN.HISTORICO_TRANSACAO_CARTAO H2 "
        "                                                       WHERE H2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)), 0) VALOR_ENVIADO, "
        "       (SELECT SUM(T.VALOR) FROM KORVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
        "          JOIN KORVO_FIN.TITULO_RECEBER T ON T.ID_TITULO_RECEBER = R.ID_TITULO_RECEBER "
        "         WHERE R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR_TITULOS "
        "  FROM KORVO_VEN.PEDIDO P "
        "  LEFT JOIN KORVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA "
        " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    q->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(sequencial);
    q->open();
    if (q->isEmpty())
        falha(QStringLiteral("Pedido não foi encontrado, Verifique."));
    const auto campo = [&q](const char* nome) { return q->fieldByName(QString::fromLatin1(nome)); };
    TPedido p;
    p.sequencialPedido = sequencial;
    p.numeroPedido = campo("NUMERO_PEDIDO")->asString();
    p.idLink = campo("ID_LINK")->asString().trimmed();
    p.orderNumberLink = campo("ORDER_NUMBER_LINK")->asString();
    p.cartaoSituacao = campo("CARTAO_SITUACAO")->asString();
    p.tipoIntegracaoApi = campo("TIPO_INTEGRACAO_API")->asInteger();
    p.idIntegracaoApi = campo("ID_INTEGRACAO_API")->asString();
    p.valorTotal = campo("VALOR_TOTAL")->asFloat();
    p.valorEnviado = campo("VALOR_ENVIADO")->asFloat();
    // SUM over no titles is null, and then the invoice counts as equal to what was sent: with
    // 150.00 sent and no titles, the capture check passes and SufixoValor adds no amount.
    p.valorTotalNota = campo("VALOR_TITULOS")->isNull() ? p.valorEnviado : campo("VALOR_TITULOS")->asFloat();
    q->close();

    // Weight and description, item by item: a shipped item by its weighed quantity, a unit item by
    // its average (or the product's) weight, any other by its quantity.
    auto itens = conn.consulta(QStringLiteral(
        "SELECT /*PRG# 0263*/ PR.DESCRICAO, "
        "       CASE WHEN IT.EXPEDIDO = 1 THEN NVL(IT.QUANTIDADE_PESO, IT.QUANTIDADE) "
        "            WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(IT.QUANTIDADE, 0) * COALESCE(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO, 0) "
        "            ELSE NVL(IT.QUANTIDADE, 0) END PESO, "
        "       NVL(IT.VALOR_UNITARIO, 0) * CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG' "
        "                                        THEN NVL(IT.QUANTIDADE, 0) * COALESCE(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO, 0) "
        "                                        ELSE NVL(IT.QUANTIDADE, 0) END VALOR "
        "  FROM KORVO_VEN.ITEM_PEDIDO IT "
        "  JOIN KORVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO "
        " WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "
        " ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO"));
    itens->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(sequencial);
    itens->open();
    // For an item ordered by the unit whose product is measured in KG, VALOR is price times
    // weight: 2 units averaging 1.5 kg at 30.00 weigh 3 kg and cost 90.00. Other items cost price
    // times quantity.
    for (itens->first(); !itens->eof(); itens->next()) {
        const double peso = itens->fieldByName(QStringLiteral("PESO"))->asFloat();
        p.pesoKg += peso;
        p.descricaoProdutos += EntradaDescricaoProduto(itens->fieldByName(QStringLiteral("DESCRICAO"))->asString(), peso,
                                                       itens->fieldByName(QStringLiteral("VALOR"))->asFloat());
    }
    // Cuts at 512 characters, even in the middle of an entry: with entries of 44 characters, 11
    // fit (484) and the twelfth keeps 28. The weight still covers the full list.
    p.descricaoProdutos.truncate(kTamanhoDescricaoProdutos);
    return p;
}

// An ISO 8601 time of an answer as the local time the database keeps; invalid when unreadable.
QDateTime dataIso(const QString& texto)
{
    QDateTime d = QDateTime::fromString(texto.trimmed(), Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(texto.trimmed(), Qt::ISODate);
    // 15:00:00Z on a machine at UTC-3 becomes 12:00:00. An invalid date goes on to
    // insereHistorico, which then stores null or the database's time.
    return d.isValid() ? d.toLocalTime() : QDateTime();
}

// Reads a number with a decimal point; an empty or unreadable text counts as 0. The callers pass
// cents and divide by 100, so "12050" ends as 120.5.
double numero(const QString& texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

void executaBloco(TMirandelCheckoutConn& conn, const QString& sql, double sequencial)
{
    auto q = conn.consulta(sql);
    q->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(sequencial);
    q->execSQL();
}

// Calls have to come in pairs: after switching on, each way out of the work, failure included,
// must switch off, as ProcessaRetornoPedido does.
void modoReplicacao(TMirandelCheckoutConn& conn, bool ligado)
{
    conn.consulta(ligado ? QStringLiteral("BEGIN KORVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;") : QStringLiteral("BEGIN KORVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"))
        ->execSQL();
}

// One history row of the order.
struct Historico {
    // "A" rows come from a stored link and are the ones AutorizacaoVigente looks for; "P" and "F"
    // record a payment, "V" a capture, "C" a cancellation or denial.
    QString operacao;
    QDateTime dataEvento;          // invalid: now
    // Placed in the statement's text as it stands, so it has to be made from constants, such as
    // "NULL" or "SYSDATE + 360 / 24". Empty means that insereHistorico binds its vigencia argument
    // instead.
    QString vigencia;              // an SQL expression
    std::optional<double> valor;   // currency units
    int status = 0;
    QString bandeira;
    QString codigoAutorizacao;
    QString link;
};

// Inserts one row in the caller's transaction. The validity has two sources: h.vigencia as SQL
// text or, when that is empty, the date argument as a bound value. If both are given, the argument
// is ignored.
void insereHistorico(TMirandelCheckoutConn& conn, double sequencial, const Historico& h, const QDateTime& vigencia = {})
{
    auto q = conn.consulta(QStringLiteral(
                               "INSERT /*PRG# 0263*/ INTO KORVO_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, "
                               "       DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, BANDEIRA, CODIGO_AUTORIZACAO, LINK_PREAUTORIZACAO) "
                               "VALUES (KORVO_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :SEQUENCIAL_PEDIDO, :OPERACAO, SYSDATE, "
                               "       NVL(:DATA_EVENTO, SYSDATE), %1, :VALOR, :STATUS, :BANDEIRA, :CODIGO_AUTORIZACAO, :LINK)")
                               .arg(h.vigencia.isEmpty() ? QStringLiteral(":VIGENCIA") : h.vigencia));
    q->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(sequencial);
    q->paramByName(QStringLiteral("OPERACAO")).setAsString(h.operacao);
    // A null here makes NVL in the statement take SYSDATE, so an event without a readable time
    // gets that of the insert.
    q->paramByName(QStringLiteral("DATA_EVENTO")).setValue(h.dataEvento.isValid() ? data::Variant(h.dataEvento) : data::Variant());
    // The text contains :VIGENCIA just when h.vigencia is empty; setting it otherwise would name a
    // parameter the statement does not have.
    if (h.vigencia.isEmpty())
        q->paramByName(QStringLiteral("VIGENCIA")).setValue(vigencia.isValid() ? data::Variant(vigencia) : data::Variant());
    q->paramByName(QStringLiteral("VALOR")).setValue(h.valor ? data::Variant(*h.valor) : data::Variant());
    q->paramByName(QStringLiteral("STATUS")).setAsInteger(h.status);
    q->paramByName(QStringLiteral("BANDEIRA")).setAsString(h.bandeira);
    q->paramByName(QStringLiteral("CODIGO_AUTORIZACAO")).setAsString(h.codigoAutorizacao);
    q->paramByName(QStringLiteral("LINK")).setAsString(h.link);
    q->execSQL();
}

void exigeRetorno(const QString& retorno)
{
    if (retorno.trimmed().isEmpty())
        falha(QString::fromUtf8(kRetornoVazio));
}

// --- what each answer does to the order ---

void ProcessaRetornoLink(TMirandelCheckoutConn& conn, const TPedido& p, const QString& retorno, const QString& letra)
{
    // A deleted link needs nothing from the answer, so this case comes before the check for an
    // empty one. It clears the link and leaves a cancelled history row with status 5, both in one
    // transaction.
    if (letra == QLatin1String("D")) {
        conn.transacao([&] {
            executaBloco(conn, QStringLiteral("UPDATE /*PRG# 0263*/ KORVO_VEN.PEDIDO SET ID_LINK = NULL, URL_LINK = NULL, CARTAO_SITUACAO = 'C' "
                                              " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                         p.sequencialPedido);
            insereHistorico(conn, p.sequencialPedido, Historico{QStringLiteral("C"), {}, {}, std::nullopt, 5, {}, {}, {}});
        });
        return;
    }
    // The letters I, U and G share this path, so querying a link also rewrites the order's link
    // data and adds a history row and a notification.
    exigeRetorno(retorno);
    const QString id = getCamposJsonString(retorno, QStringLiteral("id"));
    // Checked before any write: IdLink and PagamentosLink build their path from this id, so a link
    // stored without it could not be addressed later.
    if (id.trimmed().isEmpty())
        falha(QStringLiteral("Retorno da API sem o identificador do link. Por favor verifique."));
    const QString url = getCamposJsonString(retorno, QStringLiteral("shortUrl"));
    const double preco = numero(getCamposJsonString(retorno, QStringLiteral("price")));
    const QString expira = getCamposJsonString(retorno, QStringLiteral("expirationDate"));
    const QDateTime expiracao = dataIso(expira);
    // Order, history and notification belong to one transaction. A failure in any of them reaches
    // executa as an exception, which for a new link leads to an attempt to delete it at the
    // acquirer.
    conn.transacao([&] {
        auto pedido = conn.consulta(QStringLiteral("UPDATE /*PRG# 0263*/ KORVO_VEN.PEDIDO SET ID_LINK = :ID_LINK, URL_LINK = :URL_LINK, SITUACAO = 'E', "
                                                   "       CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
        pedido->paramByName(QStringLiteral("ID_LINK")).setAsString(id);
        pedido->paramByName(QStringLiteral("URL_LINK")).setAsString(url);
        pedido->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(p.sequencialPedido);
        pedido->execSQL();
        // The price arrives in cents, so "15000" is stored as 150. Status 1 is pending: the link
        // exists but is not paid.
        Historico h{QStringLiteral("A"), {}, {}, preco / 100, 1, {}, {}, url};
        // Without a readable expirationDate the validity is counted by the database clock, 15 days
        // from now; h.vigencia then takes precedence over the invalid expiracao.
        if (!expiracao.isValid())
            h.vigencia = QStringLiteral("SYSDATE + %1 / 24").arg(kHorasVigencia);
        insereHistorico(conn, p.sequencialPedido, h, expiracao);
        executaBloco(conn, QStringLiteral("BEGIN KORVO_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:SEQUENCIAL_PEDIDO); END;"), p.sequencialPedido);
    });
}

// Applies the first payment found on a link. The chain is status name, code, effect; without an
// effect nothing is written, otherwise the order and its history row are written together with
// replication mode on.
void ProcessaRetornoPedido(TMirandelCheckoutConn& conn, const TPedido& p, const QString& retorno)
{
    exigeRetorno(retorno);
    const QJsonDocument doc = QJsonDocument::fromJson(retorno.toUtf8());
    const QJsonArray pedidos = doc.object().value(QStringLiteral("orders")).toArray();
    if (pedidos.isEmpty())
        return;
    const QJsonObject pedido = pedidos.first().toObject();
    const QJsonObject pagamento = pedido.value(QStringLiteral("payment")).toObject();
    // The path is followed step by step; getCamposJsonString, which searches by name alone, could
    // meet another "status" first.
    const QString texto = [](const QJsonValue& v) { return v.isString() ? v.toString() : v.toVariant().toString(); }(pagamento.value(QStringLiteral("status")));
    const int status = CodigoSituacaoPagamento(texto);
    const auto efeito = EfeitoPagamentoLink(status);
    if (!efeito)
        return;
    const QString orderNumber = pedido.value(QStringLiteral("orderNumber")).toVariant().toString();
    const double preco = numero(pagamento.value(QStringLiteral("price")).toVariant().toString());
    const QDateTime criado = dataIso(pagamento.value(QStringLiteral("createdDate")).toString());
    conn.transacao([&] {
        modoReplicacao(conn, true);
        try {
            // NVL keeps the order number already stored when the parameter is null. The query by
            // order number, the capture and the void all build their path from that number.
            auto q = conn.consulta(QStringLiteral(
                "UPDATE /*PRG# 0263*/ KORVO_VEN.PEDIDO SET ORDER_NUMBER_LINK = NVL(:ORDER_NUMBER, ORDER_NUMBER_LINK), SITUACAO = :SITUACAO, "
                "       CARTAO_SITUACAO = :CARTAO_SITUACAO, DATA_ALTERACAO = SYSDATE WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
            q->paramByName(QStringLiteral("ORDER_NUMBER")).setAsString(orderNumber);
            q->paramByName(QStringLiteral("SITUACAO")).setAsString(efeito->situacaoPedido);
            q->paramByName(QStringLiteral("CARTAO_SITUACAO")).setAsString(efeito->cartaoSituacao);
            q->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(p.sequencialPedido);
            q->execSQL();
            insereHistorico(conn, p.sequencialPedido,
                            Historico{efeito->operacao, criado, QStringLiteral("SYSDATE + %1 / 24").arg(kHorasVigencia), preco / 100, status, {}, {}, {}});
        } catch (...) {
            // Replication mode never stays on after a failure.
            modoReplicacao(conn, false);
            throw;
        }
        modoReplicacao(conn, false);
    });
}

void ProcessaRetornoPagamento(TMirandelCheckoutConn& conn, const TPedido& p, const QString& retorno)
{
    exigeRetorno(retorno);
    const QJsonObject raiz = QJsonDocument::fromJson(retorno.toUtf8()).object();
    const QJsonArray itens = raiz.value(QStringLiteral("cart")).toObject().value(QStringLiteral("items")).toArray();
    // CorpoLink offers the whole order as one priced asset, so the unit price of the first cart
    // item is taken as the amount, in cents; an empty cart gives 0.
    const QString unitario = itens.isEmpty() ? QStringLiteral("0") : itens.first().toObject().value(QStringLiteral("unitPrice")).toVariant().toString();
    const QJsonObject pagamento = raiz.value(QStringLiteral("payment")).toObject();
    const QJsonValue statusValor = pagamento.value(QStringLiteral("status"));
    const int status = CodigoSituacaoPagamento(statusValor.isString() ? statusValor.toString() : statusValor.toVariant().toString());
    const auto efeito = EfeitoPagamentoPedido(status);
    if (!efeito)
        return;
    const QDateTime criado = dataIso(pagamento.value(QStringLiteral("createdDate")).toString());
    const QDateTime finalizado = dataIso(pagamento.value(QStringLiteral("finishedDate")).toString());
    conn.transacao([&] {
        // NVL is needed because a comparison with a null situation is not true in SQL and the row
        // would be skipped. An unchanged situation updates nothing, but the history row below is
        // still added.
        auto q = conn.consulta(QStringLiteral("UPDATE /*PRG# 0263*/ KORVO_VEN.PEDIDO SET CARTAO_SITUACAO = :CARTAO_SITUACAO "
                                              " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NVL(CARTAO_SITUACAO, ' ') <> :CARTAO_SITUACAO"));
        q->paramByName(QStringLiteral("CARTAO_SITUACAO")).setAsString(efeito->cartaoSituacao);
        q->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(p.sequencialPedido);
        q->execSQL();
        Historico h{efeito->operacao, criado, {}, numero(unitario) / 100, status,
                    pagamento.value(QStringLiteral("brand")).toString(), pagamento.value(QStringLiteral("authorizationCode")).toVariant().toString(), {}};
        // Counts 360 hours from the end of the payment; without a readable finishedDate the
        // validity is stored as null.
        insereHistorico(conn, p.sequencialPedido, h, finalizado.isValid() ? finalizado.addSecs(static_cast<qint64>(kHorasVigencia * 3600)) : QDateTime());
    });
}

// Judges the answer to a capture ("U") or a void (other letters). A refusal throws before any
// write, so the order keeps its situation.
void ProcessaRetornoTransacao(TMirandelCheckoutConn& conn, const TPedido& p, const QString& retorno, const QString& letra)
{
    exigeRetorno(retorno);
    bool ok = false;
    // Read as a number, not as a name like the status in the payment queries. Unreadable text
    // gives 0, and ok tells that apart from a real 0 in the void's message.
    const int status = getCamposJsonString(retorno, QStringLiteral("status")).toInt(&ok);
    const bool captura = letra == QLatin1String("U");
    if (captura) {
        if (const auto recusa = RecusaCaptura(status))
            falha(*recusa);
    } else if (!CancelamentoConfirmado(status)) {
        falha(QStringLiteral("A Cielo não confirmou o cancelamento da transação (situação %1), Verifique.").arg(ok ? QString::number(status) : QStringLiteral("?")));
    }
    if (status < 1 || status > 8)
        return;
    conn.transacao([&] {
        auto q = conn.consulta(QStringLiteral("UPDATE /*PRG# 0263*/ KORVO_VEN.PEDIDO SET CARTAO_SITUACAO = :CARTAO_SITUACAO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
        q->paramByName(QStringLiteral("CARTAO_SITUACAO")).setAsString(captura ? QStringLiteral("A") : QStringLiteral("C"));
        q->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(p.sequencialPedido);
        q->execSQL();
        // The literal NULL gives captures and voids no validity. The value is the invoice total
        // and, as this becomes the newest history row, it is what abrePedido loads next time as
        // valorEnviado.
        insereHistorico(conn, p.sequencialPedido,
                        Historico{captura ? QStringLiteral("V") : QStringLiteral("C"), {}, QStringLiteral("NULL"), p.valorTotalNota, status, {}, {}, {}});
    });
}

// --- the bearer token ---

void GeraTokenAutenticacao(TMirandelCheckoutConn& conn, const QString& idApi)
{
    if (!conn.RecursoHabilitado(idApi, QStringLiteral("Token")))
        return;
    const QString falhaToken = QStringLiteral("Falha ao gerar o Token de Autenticação.");
    int status = 0;
    QString retorno;
    const QString resultado = conn.RequestJson(idApi, QStringLiteral("I"), conn.RetornaNomeServico(idApi, QStringLiteral("Token")),
                                               QStringLiteral("Token"), QString(), QJsonObject(), QString(), status, retorno, QStringLiteral("I"),
                                               TAutenticacao::BASIC, false, false, false);
    // "OK" from RequestJson does not yet mean a token: the HTTP status and then both fields are
    // checked before anything is stored.
    if (resultado != QLatin1String("OK"))
        falha(falhaToken + u' ' + MensagemDoErro(resultado));
    if (status < 200 || status > 299)
        falha(falhaToken + QStringLiteral(" O servidor respondeu HTTP %1.").arg(status));
    const QString token = getCamposJsonString(retorno, QStringLiteral("access_token"));
    bool ok = false;
    const double expira = getCamposJsonString(retorno, QStringLiteral("expires_in")).toDouble(&ok);
    if (token.isEmpty() || !ok)
        falha(falhaToken + QStringLiteral(" A resposta não trouxe o token e a sua validade (access_token, expires_in)."));
    conn.transacao([&] {
        // expires_in is in seconds and is added to the database clock, the one ObtemTokenValido
        // compares with: 1200 seconds give 1200 / 86400 of a day, 20 minutes.
        auto q = conn.consulta(QStringLiteral("UPDATE /*PRG# 0263*/ KORVO_MAT.INTEGRACAO_API SET TOKEN = :TOKEN, "
                                              "       VALIDADE_TOKEN = SYSDATE + :SEGUNDOS / 86400 WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API"));
        q->paramByName(QStringLiteral("TOKEN")).setAsString(token);
        q->paramByName(QStringLiteral("SEGUNDOS")).setAsFloat(expira);
        q->paramByName(QStringLiteral("ID_INTEGRACAO_API")).setAsString(idApi);
        q->execSQL();
    });
}

// Renews the stored token when it has expired or has no validity yet. It has to run before the
// OAUTH2 request in executa; excluiLinkNaoRegistrado relies on that same check.
void ObtemTokenValido(TMirandelCheckoutConn& conn, const QString& idApi)
{
    try {
        auto q = conn.consulta(QStringLiteral("SELECT /*PRG# 0263*/ CASE WHEN VALIDADE_TOKEN IS NULL OR SYSDATE >= VALIDADE_TOKEN THEN 1 ELSE 0 END "
                                              "  FROM KORVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API"));
        q->paramByName(QStringLiteral("ID_INTEGRACAO_API")).setAsString(idApi);
        if (firstValue(*q).toInt() == 1)
            GeraTokenAutenticacao(conn, idApi);
    } catch (const std::exception& e) {
        // The operation's message, then why the renewal failed.
        falha(QStringLiteral("Falha ao gerar novo token. ") + QString::fromUtf8(e.what()));
    }
}

} // namespace cielo

using namespace cielo;

namespace {

// A link the acquirer created but the order could not record would stay payable with nobody
// knowing it: it is deleted at once. The text tells what became of it.
QString excluiLinkNaoRegistrado(TMirandelCheckoutConn& conn, const TPedido& p, const QString& retorno)
{
    const QString id = getCamposJsonString(retorno, QStringLiteral("id"));
    const QString recurso = QStringLiteral("ExcluirLinkPagamento");
    if (id.isEmpty() || !conn.RecursoHabilitado(p.idIntegracaoApi, recurso))
        return {};
    int status = 0;
    QString resposta;
    // Format 'f' with no decimals writes the order's sequence as plain digits; the default format
    // would turn 1234567 into 1.23457e+06.
    const QString resultado = conn.RequestJson(p.idIntegracaoApi, QStringLiteral("D"), conn.RetornaNomeServico(p.idIntegracaoApi, recurso), recurso,
                                               QString::number(p.sequencialPedido, 'f', 0), QJsonObject(), id, status, resposta, QStringLiteral("D"),
                                               TAutenticacao::OAUTH2);
    if (resultado == QLatin1String("OK"))
        return QStringLiteral("\rO link criado na Cielo foi excluído.");
    return QStringLiteral("\rO link criado na Cielo (") + id + QStringLiteral(") não pôde ser excluído: exclua-o na Cielo.");
}

} // namespace

// One operation of the table: its resource, letter, path, body, checks and answer.
struct TCieloCheckout::Operacao {
    // What is put after the service's address: IdLink is the link's id, PagamentosLink the id plus
    // "/payments", OrderNumber the order number alone, while Captura and Cancelamento add the
    // suffix of SufixoValor to that number. Nenhum also marks the creation of a link, which
    // executa uses when recording fails.
    enum class Caminho { Nenhum, IdLink, PagamentosLink, OrderNumber, Captura, Cancelamento };
    enum class Corpo { Vazio, LinkCriacao, LinkAlteracao };
    const char* recurso;
    const char* letra;
    Caminho caminho;
    Corpo corpo;
    // Runs when the request ended with "OK", and also when the resource is not enabled and
    // semRecursoFalha is false; it then gets an empty answer and has to cope with it.
    std::function<void(TMirandelCheckoutConn&, const cielo::TPedido&, const QString&)> aplica;
    bool preAutorizacao = false;  // recalculate the pre-authorization first
    bool semRecursoFalha = false; // sending nothing is an error, not "OK"
};

// Tells whether the order has an "A" history row still in force. The latest validity decides, or
// the delivery date when none is stored. Without such rows COUNT is 0 and the result false; the
// aggregate returns a row in either case.
bool TCieloCheckout::AutorizacaoVigente(TMirandelCheckoutConn& conexao, double sequencialPedido)
{
    auto q = conexao.consulta(QStringLiteral(
        "SELECT /*PRG# 0263*/ CASE WHEN COUNT(1) > 0 AND NVL(MAX(H.VIGENCIA_AUTORIZACAO), MAX(P.DATA_ENTREGA)) >= SYSDATE THEN 1 ELSE 0 END "
        "  FROM KORVO_VEN.HISTORICO_TRANSACAO_CARTAO H "
        "  JOIN KORVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = H.SEQUENCIAL_PEDIDO "
        " WHERE H.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND H.OPERACAO = 'A'"));
    q->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(sequencialPedido);
    return firstValue(*q).toInt() == 1;
}

// Takes one operation from the order to the recorded answer. The steps depend on their sequence:
// recalculation, loading, checks, token, request, recording. A std::exception does not reach the
// caller; its text becomes the result.
QString TCieloCheckout::executa(const Operacao& op, const QString& AIdPedido, QString& AJsonRetorno)
{
    AJsonRetorno.clear();
    const QString recurso = QString::fromLatin1(op.recurso);
    const QString letra = QString::fromLatin1(op.letra);
    try {
        TMirandelCheckoutConn conn;
        conn.tempoLimiteMs = tempoLimiteMs;
        conn.tamanhoMaximoResposta = tamanhoMaximoResposta;
        conn.esperaBloqueioMs = esperaBloqueioMs;
        bool numerico = false;
        const double sequencial = AIdPedido.trimmed().toDouble(&numerico);
        // Has to run before abrePedido, which reads the pre-authorization value that becomes the
        // link's price. A blank id or "0" names no order to recalculate.
        if (op.preAutorizacao && !AIdPedido.trimmed().isEmpty() && AIdPedido.trimmed() != QLatin1String("0"))
            conn.transacao([&] {
                // The block commits by itself, so the new percentage stays even if the link is not
                // created afterwards.
                executaBloco(conn, QStringLiteral("BEGIN KORVO_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO(:SEQUENCIAL_PEDIDO); COMMIT; END;"),
                             numerico ? sequencial : 0);
            });
        const TPedido p = abrePedido(conn, numerico ? sequencial : 0);
        if (p.tipoIntegracaoApi != 1)
            falha(QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique."));
        using C = Operacao::Caminho;
        QString parametro;
        switch (op.caminho) {
        case C::Nenhum: break;
        case C::IdLink:
        case C::PagamentosLink:
            if (p.idLink.isEmpty())
                falha(QStringLiteral("ID Link Checkout Cielo não localizado, Verifique."));
            parametro = op.caminho == C::IdLink ? p.idLink : p.idLink + QStringLiteral("/payments");
            break;
        case C::OrderNumber:
        case C::Captura:
        case C::Cancelamento:
            if (p.orderNumberLink.isEmpty())
                falha(QStringLiteral("Order Number Link não gerado para o pedido, Verifique."));
            parametro = p.orderNumberLink;
            if (op.caminho == C::Cancelamento && p.cartaoSituacao == QLatin1String("C"))
                falha(QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique."));
            if (op.caminho != C::OrderNumber) {
                // Whole cents are compared: 150.00 sent against 150.01 invoiced is 15000 < 15001
                // and is refused, while a lower invoice goes on as a partial amount.
                if (DigitosCentavos(p.valorEnviado).toLongLong() < DigitosCentavos(p.valorTotalNota).toLongLong())
                    falha(QStringLiteral("O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique."));
                parametro += SufixoValor(op.caminho == C::Captura ? QStringLiteral("capture") : QStringLiteral("void"), p.valorEnviado, p.valorTotalNota);
            }
            break;
        }
        QString resultado = QStringLiteral("OK");
        // A disabled resource sends nothing and leaves "OK" standing; the processors that call
        // exigeRetorno then fail on the empty answer.
        if (conn.RecursoHabilitado(p.idIntegracaoApi, recurso)) {
            ObtemTokenValido(conn, p.idIntegracaoApi);
            const QString servico = conn.RetornaNomeServico(p.idIntegracaoApi, recurso);
            QJsonObject corpo;
            if (op.corpo != Operacao::Corpo::Vazio)
                corpo = CorpoLink({p.numeroPedido, p.descricaoProdutos, DigitosCentavos(p.valorTotal), DigitosGramas(p.pesoKg)},
                                  op.corpo == Operacao::Corpo::LinkCriacao);
            const bool verificaVigencia = op.caminho == C::PagamentosLink;
            // The && spares the other operations a database query, since only the payments of a
            // link are tied to the validity.
            const bool vigente = verificaVigencia && AutorizacaoVigente(conn, p.sequencialPedido);
            int status = 0;
            resultado = conn.RequestJson(p.idIntegracaoApi, letra, servico, recurso, AIdPedido, corpo, parametro, status, AJsonRetorno, letra,
                                         TAutenticacao::OAUTH2, verificaVigencia, vigente);
        } else if (op.semRecursoFalha) {
            // Deleting a link sets this flag: its processor ignores the answer, so with "OK" it
            // would clear the order's link while the acquirer still had it.
            return QStringLiteral("O recurso %1 não está configurado para a API do pedido: nada foi enviado à Cielo, Verifique.").arg(recurso);
        }
        // The clerk reads the failure's message; the error object stays in AJsonRetorno and the log.
        if (resultado != QLatin1String("OK"))
            return MensagemDoErro(resultado);
        // If a request was sent, the acquirer has accepted it by now, so a failure to record needs
        // its own handling: the log is marked and the user gets the reason.
        try {
            op.aplica(conn, p, AJsonRetorno);
        } catch (const std::exception& e) {
            const QString mensagem = QString::fromUtf8(e.what());
            conn.MarcaFalhaNoLog(mensagem);
            // Nenhum belongs to CriarLinkPagamento alone. The other operations work on a link or
            // transaction that already existed, so nothing is undone for them.
            if (op.caminho == C::Nenhum)
                return mensagem + excluiLinkNaoRegistrado(conn, p, AJsonRetorno);
            return mensagem;
        }
        return resultado;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

namespace {

using Op = TCieloCheckout::Operacao;

// Ties the letter to the processor so that it fits aplica's signature. The pointer is kept, not
// the text, so pass a string literal, which lives as long as the program.
auto retornoLink(const char* letra)
{
    return [letra](TMirandelCheckoutConn& c, const TPedido& p, const QString& r) { ProcessaRetornoLink(c, p, r, QString::fromLatin1(letra)); };
}
auto retornoTransacao(const char* letra)
{
    return [letra](TMirandelCheckoutConn& c, const TPedido& p, const QString& r) { ProcessaRetornoTransacao(c, p, r, QString::fromLatin1(letra)); };
}

} // namespace

QString TCieloCheckout::CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    // The final true asks for the recalculation of the pre-authorization, which the other
    // operations leave out.
    return executa({"CriarLinkPagamento", "I", Op::Caminho::Nenhum, Op::Corpo::LinkCriacao, retornoLink("I"), true}, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    return executa({"AtualizarLinkPagamento", "U", Op::Caminho::IdLink, Op::Corpo::LinkAlteracao, retornoLink("U")}, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    return executa({"ConsultarLinkPagamento", "G", Op::Caminho::IdLink, Op::Corpo::Vazio, retornoLink("G")}, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    // The last two flags mean no recalculation, and an error when the resource is disabled.
    return executa({"ExcluirLinkPagamento", "D", Op::Caminho::IdLink, Op::Corpo::Vazio, retornoLink("D"), false, true}, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno)
{
    return executa({"ConsultarPagamentoIDLink", "G", Op::Caminho::PagamentosLink, Op::Corpo::Vazio, ProcessaRetornoPedido}, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno)
{
    return executa({"ConsultarPagamentoCheckoutOrderNumber", "G", Op::Caminho::OrderNumber, Op::Corpo::Vazio, ProcessaRetornoPagamento}, AIdPedido,
                   AJsonRetorno);
}

QString TCieloCheckout::CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno)
{
    return executa({"CapturarTransacao", "U", Op::Caminho::Captura, Op::Corpo::Vazio, retornoTransacao("U")}, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno)
{
    // Sent with the letter U, but the processor gets "D", which makes it demand status 5 and
    // record a cancellation.
    return executa({"CancelarTransacao", "U", Op::Caminho::Cancelamento, Op::Corpo::Vazio, retornoTransacao("D")}, AIdPedido, AJsonRetorno);
}

KW_NS_END
