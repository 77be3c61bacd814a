/*
 * Turns letters, statuses and amounts into texts, codes or JSON, without network, database or
 * shared state. CodigoSituacaoPagamento makes a number of an answered status name, and the two
 * EfeitoPagamento functions look that number up, where an empty optional means the order stays as
 * it is. The numeric status of a capture or void goes straight to RecusaCaptura or
 * CancelamentoConfirmado. Amounts are sent and compared as whole cents, which is why SufixoValor
 * builds on DigitosCentavos.
 */
#include "services/CheckoutRegras.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

KW_NS_BEGIN

OperacaoApi MetodoDaOperacao(const QString& operacao)
{
    // The first character decides, in upper case: "I" gives POST, while "i" or an empty text (read
    // as character 0) falls to PATCH. at(0) needs at least one character, hence the test before
    // it.
    switch (operacao.isEmpty() ? char16_t(0) : operacao.at(0).unicode()) {
    case u'I': return {"POST", QStringLiteral("INCLUSÃO"), true};
    case u'U': return {"PUT", QStringLiteral("ALTERAÇÃO"), true};
    case u'G': return {"GET", QStringLiteral("CONSULTA"), false};
    case u'D': return {"DELETE", QStringLiteral("EXCLUSÃO"), false};
    default: return {"PATCH", QStringLiteral("PATCH"), true};
    }
}

QString RetornaOperacao(const QString& operacao)
{
    if (operacao == QLatin1String("D"))
        return QStringLiteral("delete");
    if (operacao == QLatin1String("I"))
        return QStringLiteral("insert");
    return QStringLiteral("update");
}

SituacaoIntegracao SituacaoPorStatus(int status, bool falhou)
{
    const QString pendencias = QStringLiteral("Integração com pendências");
    // Has to stand before the plain 2xx test, which would otherwise record a 200 with falhou true
    // as concluded.
    if (status >= 200 && status <= 299 && falhou)
        return {QStringLiteral("Integração Pendente (Servidor)"), pendencias, 1};
    if (status >= 200 && status <= 299)
        return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0};
    if (status >= 300 && status <= 414)
        return {QStringLiteral("Integração Pendente (Cliente)"), pendencias, 1};
    if (status >= 500 && status <= 511)
        return {QStringLiteral("Integração Pendente (Servidor)"), pendencias, 1};
    // 10061 lies outside the HTTP range and arrives as the code of a refused connection. Status 0,
    // for no answer, matches no test and ends in the last return.
    if (status == 10061)
        return {QStringLiteral("Conexão Recusada (Servidor não está online)"), QStringLiteral("Não Houve Integração"), 1};
    return {QStringLiteral("ERRO DESCONHECIDO"), pendencias, 1};
}

QString IdentificadorLog(const QString& identificador, const QString& letra)
{
    const QString palavra = MetodoDaOperacao(letra).palavraLog;
    return identificador.isEmpty() ? palavra : identificador + u' ' + palavra;
}

QString RetornaJsonErro(int codigo, const QString& mensagem)
{
    QJsonObject erro{{QStringLiteral("errorCode"), QString::number(codigo)},
                     {QStringLiteral("status"), QStringLiteral("Erro")},
                     {QStringLiteral("message"), mensagem}};
    return QString::fromUtf8(QJsonDocument(erro).toJson(QJsonDocument::Compact));
}

QString MensagemDoErro(const QString& resultado)
{
    // Text that is not JSON parses to an empty object, so both look-ups come back empty and the
    // text itself is returned. An error object with an empty message is returned whole as well.
    const QJsonObject erro = QJsonDocument::fromJson(resultado.toUtf8()).object();
    const QString mensagem = erro.value(QStringLiteral("message")).toString();
    return erro.value(QStringLiteral("status")).toString() == QLatin1String("Erro") && !mensagem.isEmpty() ? mensagem : resultado;
}

QString RetornaJsonLinkExpirado(const QDateTime& agora)
{
    const QString data = agora.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'Z';
    // ProcessaRetornoPedido follows this same nesting: orders, first element, payment, status.
    // "EXPIRED" becomes code 4, which EfeitoPagamentoLink treats as a cancellation, so these names
    // must change together with that reader.
    QJsonObject pagamento{{QStringLiteral("$id"), QStringLiteral("3")},
                          {QStringLiteral("price"), QStringLiteral("0")},
                          {QStringLiteral("numberOfPayments"), QStringLiteral("1")},
                          {QStringLiteral("createdDate"), data},
                          {QStringLiteral("status"), QStringLiteral("EXPIRED")}};
    QJsonObject pedido{{QStringLiteral("$id"), QStringLiteral("2")},
                       {QStringLiteral("orderNumber"), QString()},
                       {QStringLiteral("createdDate"), data},
                       {QStringLiteral("payment"), pagamento}};
    QJsonObject resposta{{QStringLiteral("$id"), QStringLiteral("1")},
                         {QStringLiteral("productId"), QString()},
                         {QStringLiteral("createdDate"), data},
                         {QStringLiteral("orders"), QJsonArray{pedido}}};
    return QString::fromUtf8(QJsonDocument(resposta).toJson(QJsonDocument::Compact));
}

namespace {

// Null counts as found, with an empty text, and so ends the search; an object or array gives
// nullopt, which lets procura go on inside it.
std::optional<QString> escalar(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        if (std::floor(d) == d && std::abs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15);
    }
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null: return QString();
    default: return std::nullopt;
    }
}

// Stops at the first scalar match. QJsonObject keeps its keys sorted, so the order is that of the
// names, not of the text: in {"status":2,"payment":{"status":7}} the search for "status" enters
// "payment" first and returns "7".
std::optional<QString> procura(const QJsonValue& valor, const QString& campo)
{
    if (valor.isArray()) {
        const QJsonArray a = valor.toArray();
        return a.isEmpty() ? std::nullopt : procura(a.first(), campo);
    }
    if (!valor.isObject())
        return std::nullopt;
    const QJsonObject o = valor.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.key().trimmed().compare(campo, Qt::CaseInsensitive) == 0)
            if (auto texto = escalar(it.value()))
                return texto;
        if (it.value().isObject() || it.value().isArray())
            if (auto achado = procura(it.value(), campo))
                return achado;
    }
    return std::nullopt;
}

} // namespace

QString getCamposJsonString(const QString& json, const QString& campo)
{
    QString ascii = json;
    // Each UTF-16 unit above 127 becomes one "?", so the value "NÃO" comes back as "N?O" and a
    // field name with accents cannot be matched.
    for (QChar& c : ascii)
        if (c.unicode() > 127)
            c = u'?';
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(ascii.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError)
        return {};
    const QJsonValue raiz = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    return procura(raiz, campo.trimmed()).value_or(QString());
}

int CodigoSituacaoPagamento(const QString& nome)
{
    // Upper-cased as a whole, so "não finalizado" is found as well as "NÃO FINALIZADO".
    const QString n = nome.toUpper();
    struct Nome {
        const char16_t* texto;
        int codigo;
    };
    // Whole names are compared: "PAGO" gives 2, but "PAGO PARCIAL" gives 0, a code without effect
    // in either EfeitoPagamento function.
    static constexpr Nome nomes[] = {{u"PENDENTE", 1}, {u"PENDING", 1},        {u"PAGO", 2},      {u"PAID", 2},      {u"NEGADO", 3},
                                     {u"DENIED", 3},   {u"EXPIRADO", 4},       {u"EXPIRED", 4},   {u"CANCELADO", 5}, {u"CANCELED", 5},
                                     {u"ANULADO", 5},  {u"VOIDED", 5},         {u"NÃO FINALIZADO", 6}, {u"NOT FINISHED", 6},
                                     {u"AUTORIZADO", 7}, {u"AUTHORIZED", 7},   {u"CHARGEBACK", 8}};
    for (const Nome& x : nomes)
        if (n == QStringView(x.texto))
            return x.codigo;
    return 0;
}

QJsonObject CorpoLink(const DadosLink& d, bool criacao)
{
    QJsonObject corpo;
    corpo.insert(QStringLiteral("Type"), QStringLiteral("Asset"));
    corpo.insert(QStringLiteral("name"), QStringLiteral("Pedido (") + d.numeroPedido + u')');
    corpo.insert(QStringLiteral("description"), d.descricaoProdutos);
    if (criacao)
        corpo.insert(QStringLiteral("showDescription"), QStringLiteral("true"));
    corpo.insert(QStringLiteral("price"), d.valorTotalCentavos);
    corpo.insert(QStringLiteral("weight"), d.pesoGramas);
    corpo.insert(QStringLiteral("shipping"), QJsonObject{{QStringLiteral("type"), QStringLiteral("Free")}});
    corpo.insert(QStringLiteral("SoftDescriptor"), QStringLiteral("Pedido") + d.numeroPedido);
    return corpo;
}

// Rounding matters because the product can fall just under the whole: 19.99 * 100 is
// 1998.9999999999998 in a double, which truncation would turn into 1998 instead of 1999.
QString DigitosCentavos(double valor) { return QString::number(std::llround(valor * 100)); }

QString DigitosGramas(double quilos) { return QString::number(std::llround(quilos * 1000)); }

QString EntradaDescricaoProduto(const QString& descricao, double pesoKg, double valor)
{
    // QString::number writes a point whatever the locale, hence the change to a comma. "Queijo",
    // 1.5 and 45.9 give the name padded to 20, then " - 1,500(KG) - R$ 45,90|", 44 characters in
    // all.
    QString valorTexto = QString::number(valor, 'f', 2);
    valorTexto.replace(u'.', u',');
    QString pesoTexto = QString::number(pesoKg, 'f', 3);
    pesoTexto.replace(u'.', u',');
    return descricao.left(20).leftJustified(20, u' ') + QStringLiteral(" - ") + pesoTexto + QStringLiteral("(KG) - R$ ") + valorTexto + u'|';
}

std::optional<EfeitoPagamento> EfeitoPagamentoLink(int status)
{
    // Code 3 (denied) marks the card "R" yet the order "C"; 4, 5 and 8 give "C" to both; 2 and 7
    // (paid, authorized) give "A" to both. Pending 1, unfinished 6 and unknown 0 give nullopt, so
    // the caller writes nothing.
    switch (status) {
    case 3: return EfeitoPagamento{QStringLiteral("C"), QStringLiteral("R"), QStringLiteral("C")};
    case 4:
    case 5:
    case 8: return EfeitoPagamento{QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C")};
    case 2:
    case 7: return EfeitoPagamento{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("P")};
    default: return std::nullopt;
    }
}

std::optional<EfeitoPagamento> EfeitoPagamentoPedido(int status)
{
    // Groups the codes like EfeitoPagamentoLink, but the order's situation stays empty because
    // ProcessaRetornoPagamento does not write it, and a paid or authorized status is recorded as
    // "F" instead of "P".
    switch (status) {
    case 3: return EfeitoPagamento{{}, QStringLiteral("R"), QStringLiteral("C")};
    case 4:
    case 5:
    case 8: return EfeitoPagamento{{}, QStringLiteral("C"), QStringLiteral("C")};
    case 2:
    case 7: return EfeitoPagamento{{}, QStringLiteral("A"), QStringLiteral("F")};
    default: return std::nullopt;
    }
}

std::optional<QString> RecusaCaptura(int status)
{
    QString motivo;
    switch (status) {
    case 1:
    case 6: motivo = QStringLiteral("Transação em processamento"); break;
    case 3: motivo = QStringLiteral("Transação não autorizada"); break;
    case 4: motivo = QStringLiteral("Transação expirada"); break;
    case 5: motivo = QStringLiteral("Transação cancelada pelo logista"); break;
    case 8: motivo = QStringLiteral("Transação cancelada pelo cliente"); break;
    default: return std::nullopt;
    }
    return QStringLiteral("Erro ao capturar a transação: ") + motivo;
}

bool CancelamentoConfirmado(int status) { return status == 5; }

QString SufixoValor(const QString& acao, double valorEnviado, double valorTotalNota)
{
    const QString base = u'/' + acao;
    // Compared as cents, so that noise in the doubles does not count as a difference. 150.00 sent
    // and 120.50 invoiced give "/capture?amount=12050"; equal totals give "/capture" alone.
    if (DigitosCentavos(valorEnviado) == DigitosCentavos(valorTotalNota))
        return base;
    return base + QStringLiteral("?amount=") + DigitosCentavos(valorTotalNota);
}

KW_NS_END
