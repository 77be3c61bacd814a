#pragma once
// The rounding routines of the item prices and the price decision made when an item of an order is
// saved: the FIFO campaign floor, the minimum prices by the order's and the table's rules and the
// maximum price. Plain values in, a decision out; the order screen reads the price rules and
// applies the decision to the item row.
#include "platform/common/Namespace.h"

#include <QString>

#include <optional>

KW_NS_BEGIN

// Rounded to `casas` decimals (2 or 4), halves to the even neighbour, as the client rounds.
double Arredonda(int casas, double valor);
// Cut to `casas` decimals toward zero: the scaled value is kept as a double before it is cut.
double Trunca(int casas, double valor);
// Two decimals decided by the third: 5 or more rounds the second decimal up. With `decimaisLivres`
// (a company whose foreign currency prices the table) a value whose third digit is 5 or more is
// kept as it is.
double Truncar(double valor, bool decimaisLivres = false);

// One row of the price rules of an item (PKG_TABELA_PRECO.PPL_TABELA_PRECO).
struct RegraPrecoItem {
    double precoTabela = 0;
    double precoMinimo = 0;
    double precoMinimoTabela = 0;
    double precoMaximo = 0;
    double precoLiberado = 0;
    double precoAcordo = 0;
    double precoPromocao = 0;
    double precoFifo = 0;
    double precoBase = 0;
    double tabelaPrecoBase = 0;
    bool produtoNaTabelaBase = true; // SEQUENCIAL_PRODUTO_BASE not null
    QString numeroTabelaBase;
    double pesoMinimoNegociado = 0;
};

// The item and the order's settings the decision reads.
struct ItemPrecoEntrada {
    double valorUnitario = 0;
    double codigoProduto = 0;
    QString codigoProdutoTexto;
    double idCampanhaFifo = 0;
    bool itemAbaixoTabela = false;        // sales parameter item_pedido_abaixo_tabela not 0
    bool condicaoDescontoAcrescer = false; // the order's CONDICAO_DESCONTO_ACRESCER = 1
    bool validaTabelaPreco = false;        // the price table checks its prices
    bool necessitaAprovacao = false;       // the order's category needs approval
    bool calculoFaturamentoMetodoO = false;
};

struct DecisaoPrecoItem {
    enum class Foco { TelaItem, PrecoUnitario, CodigoProduto };
    bool recusado = false;
    QString mensagem;               // a warning shown to the user (also when the save goes on)
    Foco foco = Foco::TelaItem;
    bool limpaQuantidadePreco = false; // the FIFO floor clears quantity and unit price
    double precoFifo = 0;
    // Values the item takes when the decision says so.
    std::optional<double> valorUnitarioTabela;
    std::optional<double> pesoMinimoNegociado;
    std::optional<double> valorUnitarioMinimo;
    // The minimum table price noted for the commission (0 when no branch read it).
    double precoMinimoTabela = 0;
};

// The price checks of an item about to be saved, in their order.
DecisaoPrecoItem DecidePrecoItem(const ItemPrecoEntrada& item, const RegraPrecoItem& regra);

// The ceiling of the unit price; empty message when the price is within it.
struct DecisaoPrecoMaximo {
    bool recusado = false;
    QString mensagem;
};
DecisaoPrecoMaximo VerificaAcrescimoMaximo(double valorUnitario, double precoLiberado, double precoMaximo, double idCampanhaFifo,
                                           bool necessitaAprovacao, bool calculoFaturamentoMetodoO);

// A price with four decimals and the locale's decimal separator, no thousands separator.
QString TextoPreco4(double valor);

KW_NS_END
