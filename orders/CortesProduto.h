#pragma once
// Product cuts on the database, without widgets: the cut of one order item, the lists of pending
// and discarded cuts, and the discard and reclaim of cuts chosen by their item keys.
//
// A cut keeps on the item the quantity taken out of the order (QUANTIDADE_CORTE, in the item's
// unit: kilograms for weight items "P", units otherwise) and how much of it came back into an order
// (QUANTIDADE_RESGATADA, same unit). What is still to reclaim is their difference; the lists show
// it in units (QTDE_CORTE) and in kilograms (PESO_CORTE), converted by the item's average weight.
// Every write is one unit (all of it or nothing), quantities compared in whole thousandths, and
// the bookkeeping runs in the ERP's replication mode, switched off again whatever happens.
#include "platform/common/Namespace.h"
#include "platform/data/Variant.h"

#include <QString>

#include <vector>

KW_NS_BEGIN

// The IN-list key that carries the chosen cut items to the discard and the reclaim.
inline constexpr int kClausulaInCortes = 19;

// The pending cuts of a customer's orders (parameters CODIGO_CLIENTE, SEQUENCIAL_PEDIDO and
// LISTA_PEDIDOS: 1 only that order, 0 every order of the customer), with the stock available today.
QString SqlCortesPendentes();
// The discarded cuts, filtered the same way.
QString SqlCortesDescartados();

// Takes `corte` (in the item's unit) out of the item's stored quantity and adds it to its cut,
// with the server time, the database user and the justification. False, with nothing written,
// when the cut passes what the item may still lose (its original quantity less what was cut).
bool CortaItemPedido(const data::Variant& sequencialItem, double corte, const QString& justificativa);

// Marks the items' cuts discarded (server time, database user).
void DescartaCortes(const std::vector<data::Variant>& itens);

// Brings the items' cuts back into the order, as far as today's stock goes: per origin item, what
// is still to reclaim (limited by the stock in its unit) is added once to the order's first item
// of that product (converted to that item's unit), or becomes a new item of the order; the origin
// records it as reclaimed. Items of other customers, discarded ones, and items without stock (or
// whose quantity cannot be converted for lack of an average weight) are left as they are. Returns
// how many origin items were reclaimed.
int RecuperaCortes(const std::vector<data::Variant>& itens, const data::Variant& sequencialPedido, const data::Variant& codigoCliente);

KW_NS_END
