#pragma once
// The rules of a returns bulletin's products copied into the re-invoicing order, without widgets:
// which bulletin rows become items and with what quantities.
#include "platform/common/Namespace.h"
#include "platform/data/Variant.h"

#include <QString>

#include <optional>

KW_NS_BEGIN

// What a row of the bulletin's products (one product for one destination customer) tells the item.
struct LinhaBoletim {
    QString tipoUnidadeMedida;        // TIPO_UNIDADE_MEDIDA: "P" sells by weight
    QString modoEmbarque;             // MODO_EMBARQUE of the item the goods were first sold on (empty: none)
    bool rastreabilidade = false;     // the company re-invoices with traceability (RASTREABILIDADE_REFATURAMENTO <> 0)
    bool comQuantidadeFaturamento = false;  // the first sale's item has a billing quantity
    QString codigoUnidadeMedidaBo;    // CODIGO_UNIDADE_MEDIDA_BO: the bulletin's unit
    double quantidadeBo = 0;          // QUANTIDADE_BO
    double pesoBo = 0;                // PESO_BO
};

// What is still to be re-invoiced of a product (the server's count, over every re-invoicing order).
struct SaldoRefaturar {
    double quantidade = 0;
    double peso = 0;
    double pesoBruto = 0;
};

// The quantities and shipping of the re-invoiced item.
struct ItemRefaturado {
    double quantidade = 0;            // the weight for an item sold by weight, else the units
    double quantidadePesoBruto = 0;
    QString modoEmbarque;             // "L": loaded again with traceability; "B": already shipped
    int travaQuantidade = 0;          // TRAVA_QTDE_ITEM_REFATURADO
    double quantidadeExpedido = 0;
    double quantidadePeso = 0;
    data::Variant quantidadeFaturamento;  // null when the first sale had none
};

// The item a bulletin row becomes; nothing when the product has nothing left to re-invoice
// (quantity or weight 0 or below).
std::optional<ItemRefaturado> ItemDoBoletim(const LinhaBoletim& linha, const SaldoRefaturar& saldo);

KW_NS_END
