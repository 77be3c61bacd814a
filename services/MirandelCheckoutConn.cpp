/*
 * Sends JSON requests to an API registered in KORVO_MAT.INTEGRACAO_API and records the exchanges
 * in KORVO_MAT.INTEGRACAO_LOG, over a database connection that belongs to the object. The
 * connection opens on first use in database(), and the statements reach it through consulta().
 * RequestJson reads the address and credentials, sends the request, reduces the outcome to "OK" or
 * an error JSON and hands it to GravaLogIntegracao. That method keeps the id of the row it wrote,
 * so a later MarcaFalhaNoLog can turn the same row into a failure. RequestJson clears that id
 * first, which ties the mark to the latest exchange.
 */
#include "services/MirandelCheckoutConn.h"

#include "services/CheckoutRegras.h"
#include "shell/SessaoPropria.h"
#include "shell/LibraryQuery.h"
#include "shell/SqlIdentifier.h"
#include "shell/InstallationSettings.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/net/HttpClient.h"

#include <QApplication>
#include <QDateTime>
#include <QWidget>
#include <QJsonDocument>
#include <QUrl>

#include <atomic>

KW_NS_BEGIN

namespace {

const char* const kSemConexao = "Não foi possível conectar ao banco de dados.";

// Each connector's database component has a name of its own: several may live at once.
QString nomeConexao()
{
    // Atomic, so connectors created on different threads still get different numbers. Queries find
    // their database by this name (see consulta), so two live connectors must not share one.
    static std::atomic<int> contador{0};
    return QStringLiteral("Checkout_Conn_%1").arg(++contador);
}

// The comparison is exact and in upper case. Whatever is not one of the four names, "put" or an
// empty text included, is sent as PATCH.
net::HttpMethod metodoHttp(const char* metodo)
{
    const QByteArray m(metodo);
    if (m == "POST")
        return net::HttpMethod::Post;
    if (m == "PUT")
        return net::HttpMethod::Put;
    if (m == "GET")
        return net::HttpMethod::Get;
    if (m == "DELETE")
        return net::HttpMethod::Delete;
    return net::HttpMethod::Patch;
}

// The status the log records for an exchange: the answered one, 10061 when the peer refused the
// connection, 0 (unknown) for any other failure without an answer.
int statusDoLog(const net::HttpResponse& r, int statusDado)
{
    // An answered status wins even if the exchange failed afterwards.
    if (r.status > 0)
        return r.status;
    if (r.error == net::HttpError::ConnectFailed)
        return 10061;
    // The value handed in comes back unchanged. RequestJson passes its AStatusCode, so a time-out
    // is logged as 0 only if the caller started it at 0.
    return statusDado;
}

} // namespace

TMirandelCheckoutConn::TMirandelCheckoutConn() = default;

// Work not committed by now is rolled back. The exception is swallowed because one that leaves a
// destructor ends the program.
TMirandelCheckoutConn::~TMirandelCheckoutConn()
{
    if (FDConnection) {
        try {
            FDConnection->rollback();
            FDConnection->close();
        } catch (const std::exception&) {
            // Closing a connection that already failed: nothing is left to undo.
        }
    }
}

// Creates the component once and connects whenever it is not connected. The component is stored
// before the connection is tried, so after a failed attempt the next call tries again with the
// same one. Throws when the connection cannot be made.
data::Database& TMirandelCheckoutConn::database()
{
    if (!FDConnection) {
        auto db = std::make_unique<data::Database>();
        db->setDatabaseName(nomeConexao());
        db->BeforeConnect = [](data::Database& conexao) {
            // The server, user and password of the library's own session.
            const data::Database* principal = data::Database::find(QString::fromLatin1(kLibraryDatabaseName));
            // A missing main session reads as empty values, so it ends in the same error as a
            // session without server or user. The password is not checked and may be empty.
            const auto valor = [principal](const char* nome) { return principal ? principal->param(QString::fromLatin1(nome)) : QString(); };
            if (valor("SERVER NAME").isEmpty() || valor("USER NAME").isEmpty())
                throw data::DatabaseError(kSemConexao);
            conexao.setParams({QStringLiteral("SERVER NAME=") + valor("SERVER NAME"), QStringLiteral("USER NAME=") + valor("USER NAME"),
                               QStringLiteral("PASSWORD=") + valor("PASSWORD")});
        };
        db->AfterConnect = [](data::Database& conexao) { PreparaSessaoPropria(conexao); };
        FDConnection = std::move(db);
    }
    if (!FDConnection->connected()) {
        // The parameters have to be in place before open(). If the main session lacks them this
        // throws and nothing is opened.
        if (FDConnection->BeforeConnect)
            FDConnection->BeforeConnect(*FDConnection);
        FDConnection->open();
        // Set on each new connection. Changing esperaBloqueioMs while connected has no effect
        // until the next connect.
        FDConnection->connection().setBusyTimeout(esperaBloqueioMs);
    }
    return *FDConnection;
}

// Returns a query that is not yet open: the caller binds the parameters and then calls open() or
// execSQL(). It may connect first, and so may throw.
std::unique_ptr<data::Query> TMirandelCheckoutConn::consulta(const QString& sql)
{
    auto q = std::make_unique<data::Query>();
    q->setDatabaseName(database().databaseName());
    q->sql().setText(sql);
    return q;
}

// With the embedded engine a read left open on the host's connection keeps every other connection
// from committing: the library's open queries on the shared database (the datasets of its windows)
// read their pending rows to the end first. Their current rows do not move.
void TMirandelCheckoutConn::terminaLeiturasPendentes()
{
    // findChildren goes down the whole object tree of each window; a query without such an
    // ancestor is not reached. Widgets belong to the GUI thread, so a transaction has to begin
    // there.
    for (QWidget* janela : QApplication::topLevelWidgets())
        for (data::Query* q : janela->findChildren<data::Query*>()) {
            if (!q->active() || q->allFetched() || q->databaseName().compare(QLatin1String(kLibraryDatabaseName), Qt::CaseInsensitive) != 0)
                continue;
            // Asking for the last row makes the query read up to it without moving its cursor:
            // with 500 rows, index 499 is requested. An empty result or one without columns has no
            // such value to ask for.
            const int linhas = q->recordCount();
            if (linhas > 0 && q->fieldCount() > 0)
                (void)q->valueAt(linhas - 1, *q->field(0));
        }
}

void TMirandelCheckoutConn::iniciaTransacao()
{
    // Must come before the transaction starts: a read still pending on the host's connection would
    // keep this one from committing.
    terminaLeiturasPendentes();
    database().startTransaction();
}
void TMirandelCheckoutConn::confirmaTransacao() { database().commit(); }
void TMirandelCheckoutConn::desfazTransacao()
{
    // Does not go through database(), which would open a connection just to roll back nothing.
    if (FDConnection && FDConnection->connected())
        FDConnection->rollback();
}

// The resource of that name (without regard to case) of an API that has an address.
std::unique_ptr<data::Query> TMirandelCheckoutConn::abreRecurso(const QString& AIdAPI, const QString& ANomeRecurso)
{
    // When a name is registered twice for the same API, the ordering makes the row with the lowest
    // id the one that is read.
    auto q = consulta(QStringLiteral("SELECT /*PRG# 0263*/ R.STORED_PROCEDURE FROM KORVO_MAT.INTEGRACAO_RECURSO R "
                                     "  JOIN KORVO_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API "
                                     " WHERE UPPER(R.NOME_RECURSO) = UPPER(:NOME_RECURSO) AND R.ID_INTEGRACAO_API = :ID_INTEGRACAO_API "
                                     "   AND A.URL IS NOT NULL ORDER BY R.ID_INTEGRACAO_RECURSO"));
    q->paramByName(QStringLiteral("NOME_RECURSO")).setAsString(ANomeRecurso);
    // Text that is not a number becomes 0 here instead of raising an error.
    q->paramByName(QStringLiteral("ID_INTEGRACAO_API")).setAsInteger(AIdAPI.toInt());
    q->open();
    return q;
}

// The existence of the row is enough; its STORED_PROCEDURE may be null.
bool TMirandelCheckoutConn::RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso)
{
    return !abreRecurso(AIdAPI, ANomeRecurso)->isEmpty();
}

// The resource name stands in for the service only when no row is found. A row with a null
// STORED_PROCEDURE does not trigger the fallback.
QString TMirandelCheckoutConn::RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso)
{
    const auto q = abreRecurso(AIdAPI, ANomeRecurso);
    return q->isEmpty() ? ANomeRecurso : q->field(0)->asString();
}

// AServico goes into the address, while ARecurso names the resource in error texts and in the log.
// AStatusCode is read as well as written: its entry value stays when no answer arrives. Standard
// exceptions are turned into the error JSON, so callers check the result for "OK".
QString TMirandelCheckoutConn::RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico, const QString& ARecurso,
                                           const QString& Aid_integracao, const QJsonObject& AJson, const QString& AParametro, int& AStatusCode,
                                           QString& AJsonRetorno, const QString& AMetodoLog, TAutenticacao AAutenticacao, bool AVerificaVigencia,
                                           bool ADataVigente, bool AGravaLog)
{
    AJsonRetorno.clear();
    // Without this, MarcaFalhaNoLog after an unlogged exchange would change the row of an earlier
    // one.
    idUltimoLog_ = 0;
    QString resultado = QStringLiteral("OK");
    // Built for every operation, because the log stores it even when the request carries no body.
    const QString envio = QString::fromUtf8(QJsonDocument(AJson).toJson(QJsonDocument::Compact));
    int statusLog = AStatusCode;
    int statusErro = 0;
    // A null text means success. The tests use isNull(), so an exception with an empty message
    // still counts as a failure.
    QString falha;
    try {
        auto api = consulta(QStringLiteral("SELECT /*PRG# 0263*/ URL, TRIM(USUARIO) USUARIO, TRIM(SENHA) SENHA, TRIM(TOKEN) TOKEN "
                                           "  FROM KORVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API"));
        api->paramByName(QStringLiteral("ID_INTEGRACAO_API")).setAsString(AIdAPI);
        api->open();
        QString base = api->isEmpty() ? QString() : api->fieldByName(QStringLiteral("URL"))->asString().trimmed();
        if (base.isEmpty()) {
            // Nothing is sent. An API without a row, with a null URL or with a blank one ends
            // here, and 500 is reported to the caller, the log and the error JSON alike.
            AStatusCode = statusLog = statusErro = 500;
            falha = QStringLiteral("URL API não informado.");
        } else {
            // Trailing slashes go so that the join below adds exactly one: base ".../v1//",
            // service "links" and parameter "7" give ".../v1/links/7".
            while (base.endsWith(u'/'))
                base.chop(1);
            const OperacaoApi operacao = MetodoDaOperacao(AOperacao);
            net::HttpRequest req;
            req.method = metodoHttp(operacao.metodo);
            const QString recurso = AParametro.isEmpty() ? AServico : AServico + u'/' + AParametro;
            req.url = base + u'/' + recurso;
            req.timeoutMs = tempoLimiteMs;
            req.maxResponseBytes = tamanhoMaximoResposta;
            req.caFile = outsideServicesCaFile();
            if (AAutenticacao == TAutenticacao::OAUTH2)
                req.auth = net::HttpAuth::bearer(api->fieldByName(QStringLiteral("TOKEN"))->asString());
            else
                req.auth = net::HttpAuth::basic(api->fieldByName(QStringLiteral("USUARIO"))->asString(),
                                                api->fieldByName(QStringLiteral("SENHA"))->asString());
            if (operacao.levaCorpo) {
                req.body = envio.toUtf8();
                req.contentType = "application/json";
            }
            // The credentials are already copied into the request. Closing now avoids holding a
            // read open during an exchange that may last up to tempoLimiteMs.
            api->close();
            const net::HttpResponse resposta = net::HttpClient().send(req);
            AJsonRetorno = resposta.bodyText();
            if (resposta.status > 0)
                AStatusCode = resposta.status;
            statusLog = statusDoLog(resposta, AStatusCode);
            // Differs from the logged status when there was no answer: a refused connection gives
            // 0 in the error JSON and 10061 in the log.
            statusErro = resposta.status;
            // A success with an empty body passes as "OK"; one with a body must parse as JSON.
            if (!resposta.succeeded()) {
                // An empty 404 for a link whose validity has passed is taken as expiry, not
                // failure: the result stays "OK", AJsonRetorno gets the expired-link JSON and the
                // status remains 404. With a body, or with the validity still running, the same
                // 404 is an error.
                if (AVerificaVigencia && resposta.status == 404 && resposta.body.trimmed().isEmpty() && !ADataVigente)
                    AJsonRetorno = RetornaJsonLinkExpirado(QDateTime::currentDateTime());
                else
                    falha = resposta.errorText;
            } else if (!resposta.body.trimmed().isEmpty() && QJsonDocument::fromJson(resposta.body).isNull()) {
                // An answer the operation could not read is no integration, whatever its status.
                falha = QStringLiteral("A resposta do servidor %1 não pôde ser lida (não é JSON)").arg(QUrl(req.url).host());
            }
        }
    } catch (const std::exception& e) {
        falha = QString::fromUtf8(e.what());
    }
    if (!falha.isNull()) {
        // The result and AJsonRetorno receive the same text, which replaces whatever body the
        // server sent.
        resultado = RetornaJsonErro(statusErro, QStringLiteral("Erro ao executar ") + ARecurso + QStringLiteral(": ") + falha);
        AJsonRetorno = resultado;
    }
    // Comes last because it stores the final AJsonRetorno. Failure is passed apart from the
    // status, since an unreadable answer may come with status 200.
    if (AGravaLog)
        GravaLogIntegracao(AIdAPI, ARecurso, QString(), AJsonRetorno, envio, Aid_integracao, statusLog, AMetodoLog, !falha.isNull());
    return resultado;
}

// The resource's time of the last exchange and its last status text.
void TMirandelCheckoutConn::anotaUltimaMensagem(double idRecurso, const QString& mensagem)
{
    // Both callers run this in the same transaction as their log statement, so the resource and
    // its log row change together.
    auto ultima = consulta(QStringLiteral("UPDATE /*PRG# 0263*/ KORVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = SYSDATE, "
                                          "       ULTIMA_MENSAGEM = :ULTIMA_MENSAGEM WHERE ID_INTEGRACAO_RECURSO = :ID_INTEGRACAO_RECURSO"));
    ultima->paramByName(QStringLiteral("ULTIMA_MENSAGEM")).setAsString(mensagem);
    ultima->paramByName(QStringLiteral("ID_INTEGRACAO_RECURSO")).setAsFloat(idRecurso);
    ultima->execSQL();
}

// For an exchange that was logged as good but whose answer the caller then could not use.
// JSON_RETORNO is left alone, so the row still shows what the server answered.
void TMirandelCheckoutConn::MarcaFalhaNoLog(const QString& AMensagem)
{
    if (idUltimoLog_ <= 0)
        return;
    try {
        // Status 200 with the failure flag gives the same situation as a 200 answer that could not
        // be read.
        const SituacaoIntegracao s = SituacaoPorStatus(200, true);
        transacao([&] {
            auto log = consulta(QStringLiteral("UPDATE /*PRG# 0263*/ KORVO_MAT.INTEGRACAO_LOG SET SITUACAO = :SITUACAO, RESOLVE_INTEGRACAO = :RESOLVE, "
                                               "       MENSAGEM_RETORNO = :MENSAGEM_RETORNO WHERE ID_INTEGRACAO_LOG = :ID_INTEGRACAO_LOG"));
            log->paramByName(QStringLiteral("SITUACAO")).setAsString(s.situacao);
            log->paramByName(QStringLiteral("RESOLVE")).setAsInteger(s.resolve);
            log->paramByName(QStringLiteral("MENSAGEM_RETORNO")).setAsString(RetornaJsonErro(0, AMensagem));
            log->paramByName(QStringLiteral("ID_INTEGRACAO_LOG")).setAsFloat(idUltimoLog_);
            log->execSQL();
            anotaUltimaMensagem(idRecursoUltimoLog_, s.ultimaMensagem);
        });
    } catch (const std::exception&) {
        // The log never changes the outcome of the operation.
    }
}

// A resource that is not registered for the API leaves no log row, and idUltimoLog_ keeps its
// value. Unlike abreRecurso, this lookup does not ask for a URL, so the failure for a missing
// address can be logged too.
void TMirandelCheckoutConn::GravaLogIntegracao(const QString& AIdAPI, const QString& ANomeRecurso, const QString& AIdentificador,
                                               const QString& AResposta, const QString& AEnvio, const QString& AChave, int AStatus,
                                               const QString& AMetodoLog, bool AFalhou)
{
    try {
        const SituacaoIntegracao s = SituacaoPorStatus(AStatus, AFalhou);
        auto recurso = consulta(QStringLiteral("SELECT /*PRG# 0263*/ ID_INTEGRACAO_RECURSO FROM KORVO_MAT.INTEGRACAO_RECURSO "
                                               " WHERE UPPER(NOME_RECURSO) = UPPER(:NOME_RECURSO) AND ID_INTEGRACAO_API = :ID_INTEGRACAO_API "
                                               " ORDER BY ID_INTEGRACAO_RECURSO"));
        recurso->paramByName(QStringLiteral("NOME_RECURSO")).setAsString(ANomeRecurso);
        recurso->paramByName(QStringLiteral("ID_INTEGRACAO_API")).setAsString(AIdAPI);
        const data::Variant idRecurso = firstValue(*recurso);
        if (data::isNull(idRecurso))
            return;
        transacao([&] {
            // Fetched before the insert because the same number is kept below for MarcaFalhaNoLog.
            const double id = ProximoValorSequence(QStringLiteral("KORVO_MAT.SQ_INTEGRACAO_LOG"));
            auto log = consulta(QStringLiteral(
                "INSERT /*PRG# 0263*/ INTO KORVO_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG, IDENTIFICADOR, CHAVE, "
                "       SITUACAO, RESOLVE_INTEGRACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO) "
                "VALUES (:ID_INTEGRACAO_LOG, :ID_INTEGRACAO_RECURSO, SYSDATE, :IDENTIFICADOR, :CHAVE, :SITUACAO, :RESOLVE, "
                "       :JSON_ENVIO, :JSON_RETORNO, :MENSAGEM_RETORNO)"));
            log->paramByName(QStringLiteral("ID_INTEGRACAO_LOG")).setAsFloat(id);
            log->paramByName(QStringLiteral("ID_INTEGRACAO_RECURSO")).setValue(idRecurso);
            log->paramByName(QStringLiteral("IDENTIFICADOR")).setAsString(IdentificadorLog(AIdentificador, AMetodoLog));
            log->paramByName(QStringLiteral("CHAVE")).setAsString(AChave);
            log->paramByName(QStringLiteral("SITUACAO")).setAsString(s.situacao);
            log->paramByName(QStringLiteral("RESOLVE")).setAsInteger(s.resolve);
            log->paramByName(QStringLiteral("JSON_ENVIO")).setAsString(AEnvio);
            log->paramByName(QStringLiteral("JSON_RETORNO")).setAsString(AResposta);
            // Starts as a copy of the answer; this is the column MarcaFalhaNoLog later overwrites.
            log->paramByName(QStringLiteral("MENSAGEM_RETORNO")).setAsString(AResposta);
            log->execSQL();
            anotaUltimaMensagem(idRecurso.toDouble(), s.ultimaMensagem);
            // Reached only after both statements have run, so a failed insert leaves no id to
            // mark.
            idUltimoLog_ = id;
            idRecursoUltimoLog_ = idRecurso.toDouble();
        });
    } catch (const std::exception&) {
        // The log never changes the outcome of the request.
    }
}

QJsonObject TMirandelCheckoutConn::RetornaHeadJson(const QString& ADocumento, const QString& AOperacao, const QString& Aid_integracao)
{
    // The id goes out as a JSON number: "123" becomes 123, and empty or non-numeric text becomes
    // 0.
    return QJsonObject{{QStringLiteral("documento"), ADocumento},
                       {QStringLiteral("operacao"), AOperacao},
                       {QStringLiteral("id_integracao"), Aid_integracao.toDouble()}};
}

// The kw:: qualifier is needed: without it the name would resolve to this method and call itself
// forever.
QString TMirandelCheckoutConn::RetornaOperacao(const QString& AOperacao) { return kw::RetornaOperacao(AOperacao); }

// Throws std::runtime_error with the same text whatever the cause, be it a rejected name, a
// missing sequence or a lost connection. In GravaLogIntegracao that means the exchange goes
// unlogged.
double TMirandelCheckoutConn::ProximoValorSequence(const QString& Nome)
{
    try {
        // The name goes into the statement: only a plain identifier is taken.
        auto q = consulta(QStringLiteral("SELECT /*PRG# 0263*/ %1.NEXTVAL FROM DUAL").arg(requireSqlIdentifier(Nome, "ProximoValorSequence")));
        return firstValue(*q).toDouble();
    } catch (const std::exception&) {
        throw std::runtime_error((QStringLiteral("Sequence ") + Nome + QStringLiteral(" não existe!")).toStdString());
    }
}

KW_NS_END
