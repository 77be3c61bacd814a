#pragma once
// The rules of the item screen (TF_DigitacaoPedidoDetalheProduto) that need no widget: rounding,
// the item's averages and total, the unit price proposed from the price-table row, the commission
// permission and the shipped-quantity check. The screen feeds them the item's and the order's values
// and shows what they return.
#include "orders/ItemPedidoPreco.h"
#include "platform/common/Namespace.h"

#include <QString>

#include <optional>

KW_NS_BEGIN
namespace item_produto {

// Rounding (Arredonda, Trunca, Truncar) is the order's own: orders/ItemPedidoPreco.h.

// --- averages of an item ---
struct EntradaMedia {
    QString tipoUnidadeMedida;     // "U" units, anything else kilos
    QString codigoUnidadeMedida;   // the product's weight unit, or its unit
    double quantidade = 0;         // QUANTIDADE of the item
    bool expedido = false;         // EXPEDIDO_ITEM = 1
    double pesoExpedido = 0;       // sum of QUANTIDADE_PESO of the item
    double quantidadeExpedida = 0; // sum of QUANTIDADE_EXPEDIDO of the item
    std::optional<double> pesoProduto;  // the product's average (or net) weight, when read
};

struct MediaItem {
    double xPeso = 0;
    int MediaQuantidade = 0;
    double MediaPeso = 0;
    QString descricao;   // lbDescMedia
    QString texto;       // lbMedia
};

// xPeso, MediaQuantidade, MediaPeso and the average's label and text. A shipped item takes its
// shipped weight and count; otherwise the product's weight.
MediaItem CalculaMedia(const EntradaMedia& e);

// The weight factor read back from the average's text ("1.250" is 1250): the number when greater
// than 0, else 1; nullopt when the text reads 0 or less (the caller recomputes the average first).
std::optional<double> FatorMedia(const QString& textoMedia);

// --- item total ---
struct EntradaTotal {
    double valorUnitario = 0;
    double quantidade = 0;
    double desconto = 0;           // percentage
    QString tipoUnidadeMedida;
    QString codigoUnidadeMedida;
    double xPeso = 0;
    bool decimaisLivres = false;   // company of country 5860 whose foreign currency prices the table
};
// (price × quantity [× average weight for units of a product priced per kilo]) less the discount,
// rounded to cents with halves to even unless the decimals are free.
double ValorTotal(const EntradaTotal& e);

// --- unit price proposed from the price function's row ---
struct PrecosTabela {
    double minimo = 0;
    double tabela = 0;
    double liberado = 0;
    double promocao = 0;
    double acordo = 0;
};
struct PrecoProposto {
    double preco = 0;         // written into VALOR_UNITARIO
    double precoTabela = 0;   // v_preco_tabela
    QString descricao;        // lb_descricao_preco (empty: the table price)
};
PrecoProposto PropoePreco(const PrecosTabela& p);

// When the price is proposed again: on leaving the product, on leaving a quantity that changed.
struct SituacaoProposta {
    bool qtdeNegociadaPorItem = false;   // the list's vQtdeNegociadaPorItem
    bool inserindo = false;
    bool precoLivre = false;             // AlteraPreco and the order's CONDICAO_DESCONTO_ACRESCER <> 1
    bool valorUnitarioNulo = false;
    bool produtoMudou = false;           // codigo_produto differs from its stored value
    bool exigeQtdeAuxiliar = false;      // the order screen's vExigeInfQtdeAuxiliar = 1
};
bool PropoePrecoAoSairProduto(const SituacaoProposta& s);
bool PropoePrecoAoSairQuantidade(const SituacaoProposta& s);

// --- commission permission: the refusal's text, empty when the user may set the value ---
QString RecusaComissao(int permiteVisualizar, int modoAlteracao, double valor, double comissaoProposta);

// --- a changed item below its shipped amount: the error's text, empty when accepted ---
QString RecusaExpedicao(double expedido, bool origemBoletim, double quantidade);

// A number in its shortest form with the screens' decimal comma ("11", "10,5").
QString NumeroGeral(double valor);

} // namespace item_produto
KW_NS_END
