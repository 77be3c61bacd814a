#pragma once
// The rules of the card payment-link exchange that need neither the network nor the database: the
// method and log word of an operation letter, the integration log's situation by status, the error
// and expired-link answers, the field search in an answer, the payment status codes, the link body
// and what each answered status does to the order.
#include "platform/common/Namespace.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

KW_NS_BEGIN

// An operation letter ("I", "U", "G", "D", anything else) as an HTTP method and a log word.
struct OperacaoApi {
    const char* metodo;   // "POST", "PUT", "GET", "DELETE", "PATCH"
    QString palavraLog;   // "INCLUSÃO", "ALTERAÇÃO", "CONSULTA", "EXCLUSÃO", "PATCH"
    bool levaCorpo;       // POST, PUT and PATCH carry the body
};
OperacaoApi MetodoDaOperacao(const QString& operacao);

// "delete" for "D", "insert" for "I", "update" for anything else.
QString RetornaOperacao(const QString& operacao);

// What the integration log records for an answered status (0: no answer). An exchange that failed
// although its status was 2xx (an answer that could not be read or applied) is a pending integration
// of the server, never a concluded one.
struct SituacaoIntegracao {
    QString situacao;        // SITUACAO of the log row
    QString ultimaMensagem;  // ULTIMA_MENSAGEM of the resource
    int resolve;             // RESOLVE_INTEGRACAO
};
SituacaoIntegracao SituacaoPorStatus(int status, bool falhou = false);

// The log row's IDENTIFICADOR: the given identifier, a blank, the letter's log word.
QString IdentificadorLog(const QString& identificador, const QString& letra);

// {"errorCode": codigo, "status": "Erro", "message": mensagem} as compact text; the code is the HTTP
// status the exchange ended with ("0" when no answer came).
QString RetornaJsonErro(int codigo, const QString& mensagem);
// The message of an error object, for the user; the text itself when it is no error object.
QString MensagemDoErro(const QString& resultado);

// The answer that stands for the payments of a link that expired (its status "EXPIRED"); times are
// written in UTC with the suffix Z.
QString RetornaJsonLinkExpirado(const QDateTime& agora);

// The value of the first scalar pair named `campo` (trimmed, without regard to case) in the JSON
// text, depth first: an object's pairs in order, into object values and the first element of array
// values. Characters outside ASCII become "?" before parsing. Empty when not found or not JSON.
QString getCamposJsonString(const QString& json, const QString& campo);

// The payment status code of a status name, without regard to case: 1 pending ... 8 chargeback, 0
// for anything else.
int CodigoSituacaoPagamento(const QString& nome);

// The order's data a link is made of.
struct DadosLink {
    QString numeroPedido;
    QString descricaoProdutos;
    QString valorTotalCentavos;  // digits, two implied decimals
    QString pesoGramas;          // digits, three implied decimals
};
// The link body, every value a string; "showDescription" only when creating.
QJsonObject CorpoLink(const DadosLink& d, bool criacao);

// Amounts as the API takes them: digits only, cents (or grams for a weight in kilograms).
QString DigitosCentavos(double valor);
QString DigitosGramas(double quilos);

// One entry of the link's description: the product's first 20 characters padded to 20, the weight
// in kg and the value, ended by "|".
QString EntradaDescricaoProduto(const QString& descricao, double pesoKg, double valor);
inline constexpr int kTamanhoDescricaoProdutos = 512;

// What a payment status found on a link or by order number does to the order.
struct EfeitoPagamento {
    QString situacaoPedido;   // SITUACAO (payments of a link only)
    QString cartaoSituacao;   // CARTAO_SITUACAO
    QString operacao;         // OPERACAO of the history row
};
// The payments of a link (statuses 2, 3, 4, 5, 7, 8); nothing for statuses that change nothing.
std::optional<EfeitoPagamento> EfeitoPagamentoLink(int status);
// The payment found by its order number.
std::optional<EfeitoPagamento> EfeitoPagamentoPedido(int status);

// Why a capture answered with this status fails ("Erro ao capturar a transação: ..."); nothing when
// the capture stands.
std::optional<QString> RecusaCaptura(int status);

// A void stands only when the acquirer answers that the transaction is voided or cancelled.
bool CancelamentoConfirmado(int status);

// The suffix after the order number of a capture or void: the invoice total in cents when it
// differs from what was sent for payment.
QString SufixoValor(const QString& acao, double valorEnviado, double valorTotalNota);

KW_NS_END
