#pragma once
// What the order screen proposes from a newly loaded customer and its agent: the category, the
// price table, the payment condition and the payment species. Each routine reads the candidates
// and decides what to take and whether the field stays open to the user; the screen writes the
// values into the order record and applies the field states.
//
// Codes: codigoCliente is the customer code (KORVO_FIN.CLIENTE.CODIGO_CLIENTE) and
// codigoRepresentante the agent code (KORVO_FIN.REPRESENTANTE.CODIGO_REPRESENTANTE) the order
// record carries, never the entity codes typed in the fields.
#include "platform/common/Namespace.h"
#include "platform/data/Variant.h"

#include <QString>

#include <optional>
#include <stdexcept>

KW_NS_BEGIN

// ---- category ----

struct CategoriaSugerida {
    int quantidade = 0;  // distinct candidate categories
    data::Variant codigo, descricao;
    bool padrao = false;  // the first candidate carries the default mark
};

// A sales parameter FILTRO_CATEGORIA_PEDIDO outside 0..3.
class FiltroCategoriaInvalido : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The first candidate by the category filter: 0 the agent's categories, 1 the customer's, 2 both
// with the agent's first, 3 both with the customer's first. Raises FiltroCategoriaInvalido otherwise.
CategoriaSugerida CategoriaCandidata(int filtroCategoria, const data::Variant& codigoRepresentante, const data::Variant& codigoCliente);

// Whether the candidate is written: the only one or marked default, in a new order or one without
// a category.
bool TomaCategoria(const CategoriaSugerida& candidata, bool inserindo, bool temCategoria);

// ---- price table ----

struct TabelaPrecoSugerida {
    data::Variant numero, descricao, tipoQtdeNegociada, variacaoUnidadeVendida;
    data::Variant sequencial;  // the table's key, which the order stores
};

struct DefaultTabelaPreco {
    std::optional<TabelaPrecoSugerida> tabela;  // written when present (and TabelaPreco_OK set)
    bool habilita = true;                       // price-table field and button enabled
};

// The customer's tables (not cancelled; of the company when price tables are kept per company), the
// default-marked first; when the customer has none and the order has no table yet, the agent's
// table when it has exactly one.
DefaultTabelaPreco TabelaPrecoPadrao(const data::Variant& codigoCliente, const data::Variant& codigoRepresentante,
                                     bool tabelaPorEmpresa, const data::Variant& empresa, bool temTabela);

// The list's flags a price table sets.
bool ExibeQtdeNegociadaMix(const TabelaPrecoSugerida& tabela);
bool QtdeNegociadaPorItem(const TabelaPrecoSugerida& tabela);

// ---- payment condition ----

struct CondicaoSugerida {
    data::Variant codigo, descricao, sequencial;
};

struct DefaultCondicao {
    std::optional<CondicaoSugerida> condicao;
    bool trava = false;  // the only one: field and button disabled, CondicaoPagamento_OK set
};

// The conditions of the customer's situation that the order's price table accepts: the only one,
// locked; of several, the situation's principal one, left open.
DefaultCondicao CondicaoPagamentoPadrao(const data::Variant& codigoCliente, const data::Variant& numeroTabela);

// ---- payment species ----

struct EspecieSugerida {
    data::Variant id, descricao, tipo;
    QString descricaoValorMinimoParcela;
};

// "Não há", or the minimum instalment value (",0.00") when the species checks it.
QString DescricaoValorMinimoParcela(const data::Variant& validaMinimoParcelas, const data::Variant& valorMinimoParcela);

// The species row; none when it does not exist.
std::optional<EspecieSugerida> LeEspecieCobranca(const data::Variant& idEspecie);

struct EspecieRegistrada {
    enum Acao {
        Nenhuma,
        Unica,      // the only registered species: typed into the field, its exit run, field locked
        PelaBusca,  // none registered for the customer: the company's default species, field locked
    };
    Acao acao = Nenhuma;
    data::Variant id;  // for Unica
};

// The species registered for the customer, or, when it has none and the company does not look for a
// default species, for the agent.
EspecieRegistrada EspecieRegistradaCliente(const data::Variant& codigoCliente, const data::Variant& codigoRepresentante,
                                           bool buscaEspecieCobranca);

struct DefaultEspecie {
    int quantidade = 0;   // the customer's species allowed for the condition
    int totalPadrao = 0;  // their default marks
    std::optional<EspecieSugerida> especie;  // written when present
    bool unica = false;   // the only one: field and button disabled, EspeciePagamento_OK set
};

// The customer's species allowed for the payment condition: the only one, locked; else the one
// marked default; else, when none is marked among several, the agent's species when it has one.
DefaultEspecie EspeciePorCondicao(const data::Variant& codigoCliente, const data::Variant& sequencialCondicao,
                                  const data::Variant& codigoRepresentante);

KW_NS_END
