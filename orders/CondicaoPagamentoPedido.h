#pragma once
// The rules of the order header's payment condition and payment species that need no widget: the
// search texts, the checks with their messages, the default species and the lock of the condition
// once the order has items. Typed values reach the database only as bound parameters.
#include "orders/CabecalhoPedido.h"

#include <QString>

#include <optional>

KW_NS_BEGIN

// --- payment condition ---

// What the condition's search and checks read of the order.
struct ContextoCondicao {
    data::Variant cliente;       // CODIGO_CLIENTE
    data::Variant empresa;       // CODIGO_EMPRESA
    data::Variant numeroTabela;  // NUMERO_TABELA as typed
};

// The conditions the customer's credit situation, the company and the price table allow, that have
// instalments (result column 2: the condition's code).
QString SqlPesquisaCondicao(const ContextoCondicao& contexto);

struct CondicaoPagamento {
    data::Variant sequencial;  // null when no condition has the code
    QString descricao;
};
CondicaoPagamento BuscaCondicao(const QString& codigoCondicao);

// Whether leaving the field goes on: a text that is not empty and either a known code or not "0".
bool CondicaoSegue(const QString& texto, const CondicaoPagamento& condicao);

// Allowed for the customer, with instalments, accepted by the price table.
Verificacao VerificaCondicao(const ContextoCondicao& contexto, const QString& codigoCondicao, const CondicaoPagamento& condicao);

// The condition stays open to change while the order has no items.
bool CondicaoPagamentoEditavel(int quantidadeItens);

// --- payment species ---

// The species type as the search shows it.
QString DescricaoTipoEspecie(const QString& tipo);
// The card-payment panel shows for a card species.
bool PainelCartaoVisivel(const QString& tipoEspecie);
inline constexpr const char* kCartaoAguardandoLink = "Aguardando geração do link.";

struct Especie {
    data::Variant id;
    QString descricao;
    QString tipo;
    QString valorMinimoParcela;  // as DescricaoValorMinimoParcela writes it
};
// The species when it is allowed for the condition.
std::optional<Especie> EspeciePermitida(const data::Variant& idEspecie, double sequencialCondicao);
Recusa RecusaEspecieNaoPermitida();

// With the customer's species in use (especiePagamentoCliente not 0) the species must be the
// customer's, otherwise the agent's.
Verificacao VerificaEspecieDoClienteOuRepresentante(const data::Variant& idEspecie, int especiePagamentoCliente,
                                                     const data::Variant& cliente, const data::Variant& representante);

// The species search's text (result column 2: the species), or the refusal when it lists nothing.
struct PesquisaEspecie {
    QString sql;
    Verificacao recusa;
};
PesquisaEspecie MontaPesquisaEspecie(int especiePagamentoCliente, double sequencialCondicao, const data::Variant& cliente,
                                     const data::Variant& representante);

// The species an order gets by default: the customer's allowed for the condition (the default
// mark first), else that of the customer's latest closed order of the category and company, else
// the company's default (0 for none).
double BuscaEspecieCobrancaPadrao(double codigoEmpresa, double codigoCliente, double codigoCategoria, double sequencialCondicao,
                                  const data::Variant& especiePadraoEmpresa);

KW_NS_END
