#pragma once
// Unit Cielo.API.Checkout: TCieloCheckout, the card acquirer's payment-link (checkout) API for one
// sales order. It creates, updates, queries and deletes the order's payment link, queries the
// link's payments and captures or voids the card transaction; each answer is written into the
// order (KORVO_VEN.PEDIDO) and its card-transaction history (KORVO_VEN.HISTORICO_TRANSACAO_CARTAO).
// Transport, authentication and the integration log are the connector's (TMirandelCheckoutConn);
// every operation uses a connector of its own, so its writes are committed on the connector's
// connection whatever the host's connection has pending.
//
// Every operation takes the order's SEQUENCIAL_PEDIDO as text, returns "OK" or the error text for
// the clerk (it never raises: a failed exchange says what it was, e.g. the status with the acquirer's
// words, a time-out, a redirect that was not followed) and sets AJsonRetorno to the API's answer (the
// error object of a failed exchange). A failing operation leaves the order as
// it was (the pre-authorization recalculation of CriarLinkPagamento aside, committed first).
//
// Two operations refuse where sending nothing or a doubtful answer would mislead: a link delete
// whose resource is not configured sends nothing and so reports an error and changes nothing; a void
// is recorded only when the acquirer answers that the transaction is voided.
#include "platform/common/Namespace.h"

#include <QString>

KW_NS_BEGIN

class TMirandelCheckoutConn;
namespace cielo {
struct TPedido;
}

class TCieloCheckout {
public:
    // Each exchange with the acquirer ends within this time.
    int tempoLimiteMs = 30000;
    // A larger answer is a failure of its own.
    qint64 tamanhoMaximoResposta = 4 * 1024 * 1024;
    // The order's rows are written on a connection of the operation's own: a write that finds the
    // database locked fails after this wait (the operation then reports the error).
    int esperaBloqueioMs = 2000;

    QString CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno);
    QString CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno);
    QString CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno);

    // The order has link-sent history rows and the latest authorization validity (or, without
    // one, the order's delivery date) is not before now.
    static bool AutorizacaoVigente(TMirandelCheckoutConn& conexao, double sequencialPedido);

    struct Operacao;

private:
    QString executa(const Operacao& op, const QString& AIdPedido, QString& AJsonRetorno);
};

KW_NS_END
