#pragma once
// The rules of the order screen's items that need no widget: the item buttons as the current item
// and the order allow them, the grid's colours of an item row, the remaining quantity of a product
// mix, the value an item adds to the order, and the shipped quantities of a re-invoiced item.
#include "platform/common/Namespace.h"

#include <QString>

#include <optional>

KW_NS_BEGIN

// Round to a whole number with halves to the even neighbour (the client's Round).
double ArredondaPar(double valor);

// --- the item buttons on every move of the item query ---

struct DadosRolagemItem {
    bool fechado = false;          // FECHADO = 1
    bool temOrigem = false;        // SEQUENCIAL_PEDIDO_ORIGEM not null
    QString calculoFaturamento;    // configuration CALCULO_FATURAMENTO
    QString formaFaturamento;      // configuration forma_faturamento
    QString condicaoPedido;        // CONDICAO_PEDIDO
    bool refaturado = false;       // PEDIDO_REFATURADO = 1
    QString origem;                // the order list's origin ("BO", "CA", ...)
    double expedidoItem = 0;       // loaded batches of the current item (EXPEDIDO)
    bool comLacre = false;         // NUMERO_LACRE filled
    double modoEmbarque = 0;       // the order's MODO_EMBARQUE
    QString situacaoPed;           // SITUACAO_PED
    bool mixProduto = false;       // the price table negotiates a quantity per order
    bool temItens = false;
};

// What the move asks of each control; an empty value leaves the control as it is. `painel` is the
// item buttons as a whole (before the single buttons), `grade` the item grid.
struct EstadoBotoesItem {
    std::optional<bool> painel;
    std::optional<bool> adiciona;
    std::optional<bool> altera;
    std::optional<bool> exclui;
    std::optional<bool> cortes;
    std::optional<bool> grade;
    std::optional<bool> calcular;
};
EstadoBotoesItem RegraRolagemItem(const DadosRolagemItem& d);

// --- the grid's colours ---

enum class CorFonteItem { Preta, Vermelha, Verde };
struct CorLinhaItem {
    CorFonteItem fonte = CorFonteItem::Preta;
    bool abaixoDoMinimo = false;  // the unit price is below the row's minimum price
};
// `comparaMinimo`: the user may release prices and the item query is not being edited. The price
// texts are the grid's; a text that does not read as a number is ignored.
CorLinhaItem CorItemGrade(const QString& rotulo, double quantidade, double quantidadeCorte, bool comparaMinimo, const QString& precoMinimoTexto,
                          const QString& unitarioTexto);

// --- quantities of the product mix ---

// What is left of the forecast quantity after the items' factor units, never below 0.
double RestanteMixProduto(double quantidadePrevista, double totalQuantidadeItem);

// --- the item's value in the order ---

// The value a saved item adds to the order total (2 decimals): a new item adds its total, a changed
// one the difference to its stored total.
double ValorAcrescidoAoPedido(bool inserindo, double valorTotal, double valorTotalGravado);

// --- quantities of a re-invoiced item whose quantity changed ---

struct QuantidadesRefaturadas {
    double quantidadePeso = 0;
    double quantidadeExpedido = 0;
};
// For a weighed item ("P") the weight is the quantity and the units the weight over the product's
// gross weight (whole, halves to even; 0 without a gross weight); otherwise the units are the
// quantity and the weight the units times the gross weight (per package unless the product's unit
// is "P"; 0 without a package count).
QuantidadesRefaturadas QuantidadesItemRefaturado(const QString& tipoUnidadeMedida, double quantidade, double pesoBruto, const QString& codigoUnidadeMedida,
                                                 double quantidadeEmbalagem);

KW_NS_END
