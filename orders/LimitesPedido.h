#pragma once
// The order limits as numbers: the customer's available credit, the limit per order and the limit
// per day. The order screen reads the figures from the customer's credit situation and asks these.
#include "platform/common/Namespace.h"
#include "platform/data/Variant.h"

#include <QString>

KW_NS_BEGIN

// Whether an order paid by card ("CT"): card orders are paid when placed and never pass the credit
// or the per-order limit.
bool PagoComCartao(const QString& tipoEspecieCobranca);

// The pending value passes the available credit only when both the category and the customer block
// by limit; a pending value equal to the available credit does not pass it.
bool UltrapassaCredito(int bloqueioPorLimiteCategoria, int bloqueioLimiteCliente, double disponivel, double valorPendente);

// The limit of one order: the customer's when above 0; for 0 the head office's when above 0; a
// negative limit of the customer is none (0), even when the head office has one.
double LimitePorPedido(double limiteCliente, double limiteRede);

// The order's total plus the pending value passes a limit above 0 (equal does not pass).
bool UltrapassaLimitePedido(double limite, double totalPedido, double valorPendente);

// The day's other orders plus this order's total plus the pending value pass a limit above 0
// (equal does not pass); a limit the day's other orders already used up refuses any order with a value.
bool UltrapassaLimiteDia(double limite, double totalOutrosPedidosDia, double totalPedido, double valorPendente);

// --- the texts of the credit situation ---

// The value of an item (alias I, its product PR) by the item value rule: shipped items by what was
// shipped, items of a product sold by the kilogram by weight; the product's unit is the given column.
QString SqlValorItem(const QString& unidadeProduto);
// The customer's credit situation, one row: live figures, or those of the replicated credit history
// with the value of the order on screen (:sequencial_pedido).
QString SqlCreditoCliente();
QString SqlCreditoClienteReplicado();
// The value of the customer's (or, with a network limit, the network's) other orders of a day.
QString SqlPedidosDia();

KW_NS_END
