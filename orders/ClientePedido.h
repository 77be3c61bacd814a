#pragma once
// The customer of an order: the rules of the order screen's customer field that need no widget.
// The customer search's SQL, the check that the order's agent serves the customer, the customer's
// row, its sales region, the address checks, the active check and the agents that serve it in a
// region. Every value that comes from the order record reaches SQL as a bound parameter, except
// the whole numbers the search form's text must carry, which are written from the record's numbers.
//
// Codes: an entity code (KORVO_VEN.ENTIDADE.CODIGO_ENTIDADE) is what the user types in the customer
// and agent fields; the customer code (KORVO_FIN.CLIENTE.CODIGO_CLIENTE) and agent code
// (KORVO_FIN.REPRESENTANTE.CODIGO_REPRESENTANTE) are what the order stores. Each routine below
// names which one it takes.
#include "platform/common/Namespace.h"
#include "platform/data/Variant.h"

#include <QString>
#include <QStringList>

#include <optional>

KW_NS_BEGIN

namespace data {
class Query;
}

// The sales filter of the order entry (sales parameter FILTRO_DIGITACAO_PEDIDO).
enum class FiltroDigitacao { Agente, Regiao, Equipe };
FiltroDigitacao FiltroDigitacaoPedido(const QString& parametro);

// The IN-list key that carries the agent's sales regions to the customer search and the agent
// check. The order list keeps its orders under key 2 for its item level and its print and
// load-list screens, so the regions never go there.
inline constexpr int kChaveRegioesAgente = 20;

// Clears the key and fills it with the agent's distinct sales regions (KORVO_FIN.REGIAO_REPRESENTANTE),
// or with the single number 0 when the agent has none.
void PreencheRegioesAgente(const data::Variant& codigoRepresentante);

// A message of several lines, joined by one carriage return each.
QString LinhasMensagem(const QStringList& linhas);

namespace msg {
extern const QString ClienteNaoEDoRepresentante;
extern const QString ClienteForaDaRegiao;
extern const QString ClienteSemRegiao;  // three lines
extern const QString ClienteInativo;
extern const QString SemRepresentanteParaCliente;
}  // namespace msg

// ---- customer search ----

struct PesquisaCliente {
    QString sql;
    // A chosen row runs the customer field's exit (sales-region mode with an agent); otherwise the
    // customer is loaded for the search (CarregaCliente).
    bool executaSaida = false;
    // The search reads the agent's regions from kChaveRegioesAgente: fill it before opening.
    bool usaRegioesAgente = false;
};

// The customer search for the order's agent (entity code and agent code) and sales region.
PesquisaCliente MontaPesquisaCliente(FiltroDigitacao filtro, const data::Variant& entidadeRepresentante,
                                     const data::Variant& codigoRepresentante, const data::Variant& regiao);

// ---- agent check ----

struct RecusaAgente {
    QString mensagem;      // a warning
    bool esvaziaCampo;     // the customer field is emptied before the focus returns to it
};

// Whether the agent (agent code) serves the customer (entity code). In sales-region mode, an order
// region kept from the visit's start (regiaoMantida) restricts the customer to that region; otherwise
// to the agent's regions (rewritten under kChaveRegioesAgente). None when the agent serves it.
std::optional<RecusaAgente> VerificaClienteDoRepresentante(FiltroDigitacao filtro, const data::Variant& codigoRepresentante,
                                                           const data::Variant& entidadeCliente, const data::Variant& regiao,
                                                           bool regiaoMantida);

// Whether the order's region counts as given: filled and not 0.
bool RegiaoInformada(const data::Variant& regiao);

// ---- the customer's row ----

// Sets the parameters of the screen's customer query Q_Cliente and (re)opens it.
void AbreCliente(data::Query& query, const data::Variant& entidadeCliente, const data::Variant& empresa);

struct RegiaoVenda {
    data::Variant sequencial;
    data::Variant nome;
};
// The customer's (customer code) sales region and its name; none when the customer has no region.
std::optional<RegiaoVenda> RegiaoCliente(const data::Variant& codigoCliente);

// The address checks of the customer: its entity's postal code, city and the city's IBGE code, then
// the customer's own. The first failure's message (a warning), or none.
std::optional<QString> VerificaEnderecoCliente(const data::Variant& entidadeCliente, const data::Variant& codigoCliente);

// Whether the customer's (customer code) entity is active.
bool ClienteAtivo(const data::Variant& codigoCliente);

// ---- agents serving the customer ----

struct AgentesCliente {
    int quantidade = 0;                 // agents found
    data::Variant entidadeRepresentante;  // the first one's entity code
};
// The agents linked to the customer (entity code) that serve the region (a region with users).
AgentesCliente AgentesDoCliente(const data::Variant& entidadeCliente, const data::Variant& regiao);

// ---- header completeness ----

// The header's completeness flags, in the header's order.
enum class FlagCabecalho {
    Cliente, Secao, Categoria, TabelaPreco, CondicaoPagamento, EspeciePagamento, NotaDevolucao, DataEntrega, QuantidadePrevista
};
struct FlagsCabecalho {
    bool cliente, secao, categoria, tabelaPreco, condicaoPagamento, especiePagamento, notaDevolucao, dataEntrega, quantidadePrevista;
};
// The first flag still false after a customer is loaded in a new order; none when the header is
// complete and the first item can start. The screen focuses the field before the flag's own
// (the agent for the customer, ..., the return invoice for the delivery date), and the forecast
// quantity's own field for the last.
std::optional<FlagCabecalho> PrimeiraPendencia(const FlagsCabecalho& flags);

KW_NS_END
