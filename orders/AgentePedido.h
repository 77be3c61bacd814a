#pragma once
// The rules of the order header's agent, sales team, category and price-table fields that need no
// widget: the search texts, the look-ups and the checks with their messages. Typed values reach the
// database only as bound parameters; a search text carries database numbers only.
#include "orders/CabecalhoPedido.h"

#include <QString>

#include <optional>
#include <vector>

KW_NS_BEGIN

// --- agent ---

// What the agent's search and checks read of the order and the screen.
struct ContextoRepresentante {
    QString filtroDigitacao;          // "R" by sales region, "E" by sales team
    double regiao = 0;                // the order's sales region; 0 for none
    bool visualizarPedidos = true;    // the user sees every region's orders
    QString codigoEquipe;             // the order's sales-team code as typed
    double entidadeCliente = 0;       // the customer's entity code; 0 for none
    bool representanteDigitando = false;  // the connected user is himself an agent
};

// Whether a sales-team code restricts the agents: neither empty nor "0".
bool EquipeInformada(const QString& codigoEquipe);

// The agent search's text (result column 1: the agent's entity code).
QString SqlPesquisaRepresentante(const ContextoRepresentante& contexto);
// Whether a row chosen in the agent search also runs the customer's exit.
bool PesquisaRepresentanteVerificaCliente(const ContextoRepresentante& contexto);

// The region or sales-team check of a typed agent entity code (by the screen's mode).
Verificacao VerificaRepresentante(const ContextoRepresentante& contexto, double entidadeRepresentante);

// The agent behind an entity code.
struct Representante {
    double idEntidade = 0;
    data::Variant codigo;         // KORVO_FIN.REPRESENTANTE.CODIGO_REPRESENTANTE; null when the entity is no agent
    QString nomeFantasia;         // the entity's FANTASIA
    data::Variant formaPedido;    // the agent's VENDA_PADRAO
    bool ativo = false;
};
// Nothing when no entity has the code.
std::optional<Representante> BuscaRepresentante(double entidadeRepresentante);

// The refusals after the look-up: an entity that is no agent, an inactive agent.
Verificacao VerificaCadastroRepresentante(const Representante& representante);

// --- sales team ---

// The code of the only sales team with the agent (any, for 0) as member and the connected user as
// user; empty when none or several.
QString CarregaEquipeVenda(double codigoRepresentante);

struct EquipeVenda {
    data::Variant id;
    QString descricao;
};
// The connected user's sales team with this code.
std::optional<EquipeVenda> EquipeVendaDoUsuario(const QString& codigoEquipe);
// The sales-team search's text (result column 1: the team's code).
QString SqlPesquisaEquipeVenda();

// --- category ---

// What the category's search and check read of the order.
struct ContextoCategoria {
    int filtroCategoria = 0;   // FILTRO_CATEGORIA_PEDIDO: 0 agent's, 1 customer's, 2 both agent's first, 3 both customer's first
    double representante = 0;  // CODIGO_REPRESENTANTE
    double cliente = 0;        // CODIGO_CLIENTE
    double empresa = 0;        // CODIGO_EMPRESA
};

// A category filter outside 0 to 3 is a setting error: raised with a message that names it.
void VerificaFiltroCategoria(int filtroCategoria);

// The category search's text: the active categories of the agent and/or customer allowed for the company.
QString SqlPesquisaCategoria(const ContextoCategoria& contexto);
// The category must be an active one of the agent and/or customer: its FATURAMENTO_PRODUTO_FALTA
// (0 when null), nothing when it is not one of them.
std::optional<int> VerificaCategoria(const ContextoCategoria& contexto, double categoria);
// The refusal of a category that is not found.
Recusa RecusaCategoria();

// KORVO_VEN.CATEGORIA_PEDIDO's settings that shape the screen.
struct ConfiguracaoCategoria {
    QString subOperacao;
    int gerarNotaRemessa = 0;
    int informarQtdeAuxiliar = 0;
    int utilizaCotaEstoque = 0;
};
std::optional<ConfiguracaoCategoria> LeConfiguracaoCategoria(double categoria);
// The export tab shows for an export sub-operation or a foreign customer ("EX"); without a category it hides.
bool ExportacaoVisivel(const std::optional<ConfiguracaoCategoria>& categoria, const QString& ufCliente);
// The taxpayer check applies to category 0 and to categories whose CONSULTA_SIT_CLIENTE_SEFAZ is not 0.
bool AtivaConsultaSefaz(double categoria);
// Whether the category uses reserved invoice numbers; nothing when the company's country does not use them.
std::optional<bool> UsaNumeracaoReservada(double categoria);

// --- price table ---

inline constexpr const char* kPaisNumeracaoReservada = "5860";

// The price table's settings the order takes.
struct TabelaPreco {
    QString tipoPreco;
    QString tipoQtdeNegociada;    // "I" when null
    double variacaoUnidadeVendida = 0;
};

// The list's two negotiation flags and the item grid's two columns follow the table.
struct NegociacaoQuantidade {
    bool exibirQtdeMixProduto = false;  // "P" and variation 1
    bool qtdePorItem = false;           // "I" and variation 1
    bool colunasUnidades = false;       // variation above 0
};
NegociacaoQuantidade NegociacaoDaTabela(const QString& tipoQtdeNegociada, double variacaoUnidadeVendida);

// What the price table's checks read of the order.
struct ContextoTabela {
    double representante = 0;
    double cliente = 0;
    double empresa = 0;             // the order's company
    double empresaLista = 0;        // the list's company
    bool descentralizada = false;   // tabela_preco_descentralizada = 1
};

// A table whose latest occurrence blocks it.
Verificacao VerificaTabelaBloqueada(const data::Variant& numeroTabela);
// The table must be one of the customer's (not cancelled) or, for a customer with none, of the agent's.
std::optional<TabelaPreco> TabelaDoClienteOuRepresentante(const ContextoTabela& contexto, const data::Variant& numeroTabela);
Recusa RecusaTabelaAlheia();

// The description the order shows, and for a company of the reserved-numbers country the currency
// index of the table and the index's settings.
struct DescricaoTabela {
    QString descricao;
    std::optional<double> indiceMoeda;    // set only in that country (0 without an index row)
    std::optional<TabelaPreco> doIndice;  // the table's settings read with the index
};
DescricaoTabela DescreveTabelaPreco(const ContextoTabela& contexto, const data::Variant& numeroTabela);

// The configuration's UTILIZA_TABELA_PRECO is 1; false on any error.
bool ValidaTabelaPreco();
// The currency index of the table for the list's company; nothing outside the reserved-numbers country.
std::optional<double> ValidaIndiceDolar(const data::Variant& numeroTabela, double empresaLista);

// The price tables open to the order: the customer's, or for a customer without any the agent's.
// "L" gives the search's text ("Descrição", "Número"); any other kind the item screen's columns.
QString SqlTabelasPreco(const QString& tipo, const ContextoTabela& contexto);

KW_NS_END
