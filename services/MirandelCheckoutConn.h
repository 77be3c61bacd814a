#pragma once
// Unit MirandelCheckout.API.Conn: TMirandelCheckoutConn, a connector to an outside REST API set up in
// the ERP's integration tables (KORVO_MAT.INTEGRACAO_API, INTEGRACAO_RECURSO). It has a database
// connection of its own, sends one JSON request with basic or bearer authentication and writes every
// exchange into KORVO_MAT.INTEGRACAO_LOG. A caller makes one connector per operation.
//
// Its own connection commits the log (and what its callers write through it) independently of any
// transaction on the host's connection. With the embedded engine a write that finds the database
// locked by another connection waits at most the connection's busy timeout and then fails with an
// error; it never waits forever. The library's own datasets finish their pending reads before the
// connector writes: a read left open on the host's connection would keep every commit waiting.
//
// Credentials and tokens are read from the API row when a request is sent; they never reach the
// log, an error text or a message.
#include "platform/common/Namespace.h"

#include <QJsonObject>
#include <QString>

#include <memory>

KW_NS_BEGIN

namespace data {
class Database;
class Query;
} // namespace data

enum class TAutenticacao { BASIC, OAUTH2 };

class TMirandelCheckoutConn {
public:
    // The connection is opened on first use, with the server, user and password of the shared
    // database's parameters ("Não foi possível conectar ao banco de dados." without them).
    TMirandelCheckoutConn();
    ~TMirandelCheckoutConn();
    TMirandelCheckoutConn(const TMirandelCheckoutConn&) = delete;
    TMirandelCheckoutConn& operator=(const TMirandelCheckoutConn&) = delete;

    // The whole exchange (redirects included) ends within this time; 30 s unless changed.
    int tempoLimiteMs = 30000;
    // A write that finds the database locked by another connection fails after this wait.
    int esperaBloqueioMs = 2000;
    // A larger answer is a failure of its own, never read in part.
    qint64 tamanhoMaximoResposta = 4 * 1024 * 1024;

    bool RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso);
    // The resource's service path; the resource name itself when the API has no such resource.
    QString RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso);

    // Sends one request and returns "OK" or the text of an error object; never raises. AStatusCode
    // gets the answered status (500 when the API has no address; left as given when no answer
    // came). A 404 with an empty body stands for an expired link when the caller asks for the
    // validity check (AVerificaVigencia) and the authorization is no longer valid (ADataVigente).
    // Every failure says what it was (the status with the peer's message, a time-out, a refused
    // connection, a TLS failure, a redirect that was not followed, an answer too large or not JSON).
    // The exchange is logged unless AGravaLog is false (the token renewal); a failure never as a
    // concluded integration.
    QString RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico, const QString& ARecurso,
                        const QString& Aid_integracao, const QJsonObject& AJson, const QString& AParametro, int& AStatusCode,
                        QString& AJsonRetorno, const QString& AMetodoLog, TAutenticacao AAutenticacao, bool AVerificaVigencia = false,
                        bool ADataVigente = false, bool AGravaLog = true);

    // The exchange the last RequestJson logged failed after all: its answer could not be applied.
    // The log row becomes a pending integration with that message.
    void MarcaFalhaNoLog(const QString& AMensagem);

    static QJsonObject RetornaHeadJson(const QString& ADocumento, const QString& AOperacao, const QString& Aid_integracao);
    static QString RetornaOperacao(const QString& AOperacao);
    // Next value of the named sequence on the connector's connection ("Sequence X não existe!").
    double ProximoValorSequence(const QString& Nome);

    // A query on the connector's connection (connected first).
    std::unique_ptr<data::Query> consulta(const QString& sql);
    // Runs the work as one transaction of the connector's connection: committed when it returns,
    // rolled back when it raises (the error goes on).
    template <class F>
    void transacao(F&& trabalho)
    {
        iniciaTransacao();
        try {
            trabalho();
            confirmaTransacao();
        } catch (...) {
            desfazTransacao();
            throw;
        }
    }
    data::Database& database();

private:
    std::unique_ptr<data::Query> abreRecurso(const QString& AIdAPI, const QString& ANomeRecurso);
    static void terminaLeiturasPendentes();
    void iniciaTransacao();
    void confirmaTransacao();
    void desfazTransacao();
    void GravaLogIntegracao(const QString& AIdAPI, const QString& ANomeRecurso, const QString& AIdentificador, const QString& AResposta,
                            const QString& AEnvio, const QString& AChave, int AStatus, const QString& AMetodoLog, bool AFalhou);

    std::unique_ptr<data::Database> FDConnection;
    void anotaUltimaMensagem(double idRecurso, const QString& mensagem);

    double idUltimoLog_ = 0;  // the row the last RequestJson logged (0: none) and its resource
    double idRecursoUltimoLog_ = 0;
};

KW_NS_END
