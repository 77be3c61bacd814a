#pragma once
// The rules of a credit-limit request that need no widget: the texts of its situation and origin
// codes, the permission to ask for credit (checked on every road to a new request, the order
// screen's included), the defaults of a new request and the customer's credit situation.
#include "orders/CabecalhoPedido.h"

#include "platform/common/Namespace.h"
#include "platform/data/Variant.h"

#include <QDateTime>
#include <QString>

#include <optional>

KW_NS_BEGIN

// "P" "Pendente", "E" "Em Avaliação", "A" "Aprovada", "C" "Recusada"; any other code: empty.
QString TextoSituacaoSolicitacao(const QString& codigo);
// "MA" "Manual", "PD" "Pedido Desktop", ...; any other code: empty.
QString TextoOrigemSolicitacao(const QString& codigo);
// The same tables as a SQL expression over a column, for the request list.
QString SqlTextoSituacao(const QString& coluna);
QString SqlTextoOrigem(const QString& coluna);

inline constexpr const char* kOrigemManual = "MA";
inline constexpr const char* kOrigemPedido = "PD";

// The request list: the requests of a customer (0: every customer) dated from the first day to the
// whole last day, oldest first. Parameters: codigo_cliente, DATA_INICIO, DATA_FINAL.
QString SqlListaSolicitacoes();

// The company's credit analysis must be on and the user allowed to ask for credit; a user with no
// permission row counts as neither. The refusal is an error.
std::optional<Recusa> VerificaPermissaoSolicitacao(const data::Variant& empresa, const QString& usuario);

// The defaults of a new request: the next id, the server's clock, the connected user, pending.
struct NovaSolicitacao {
    double id = 0;
    QDateTime data;
    QString usuario;
    QString situacao;
    QString infoSituacao;
    QString origem;
};
NovaSolicitacao DefaultsSolicitacao();

// The customer's credit figures as the request's detail shows them; the tolerance of the order
// category is 0 there, so the balance is limit minus debit minus pending orders.
struct SituacaoCredito {
    double limitePedido = 0;
    double limitePedidoRede = 0;  // the head office's order limit
    double limiteCredito = 0;
    double tolerancia = 0;
    double debito = 0;
    double pedidosPendentes = 0;
    double saldo = 0;
    QString descricaoSituacao;
    data::Variant cgcMatriz;  // the "Rede" column shows only when set
};
std::optional<SituacaoCredito> LeSituacaoCredito(const data::Variant& codigoCliente, const data::Variant& categoriaPedido = {});
// The statement behind LeSituacaoCredito (parameters CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO).
QString SqlSituacaoCliente();

// A request is saved only with the limit asked for (not below zero) and a reason that is not blank;
// the refusal names the field to correct.
enum class CampoSolicitacao { LimiteSolicitado, Motivo };
struct RecusaSolicitacao {
    QString mensagem;
    CampoSolicitacao campo;
};
std::optional<RecusaSolicitacao> VerificaSolicitacao(const data::Variant& valorSolicitado, const QString& motivo);

// What the document captions and mask become for a person type; none for another type.
struct RotulosDocumento {
    QString documento;
    QString nome;
    QString mascara;
};
std::optional<RotulosDocumento> RotulosTipoPessoa(const QString& tipoPessoa);

KW_NS_END
