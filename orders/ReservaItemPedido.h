#pragma once
// Reservations of stock for an order item: whole pallets (with a reserved quantity) or single boxes
// (entry batches). The rules without widgets: what stock is available, how a confirmation spreads
// the item's missing quantity over the chosen pallets, what the labels show, and the writes.
//
// A confirmation is written whole or not at all, and a pallet or box that another reservation took
// since the dialog read the stock is refused (ReservaJaFeita) with nothing of the confirmation kept.
#include "platform/common/Namespace.h"
#include "platform/data/Variant.h"

#include <QString>

#include <stdexcept>
#include <vector>

KW_NS_BEGIN

namespace reserva {

// The available boxes of the product (parameter :sequencial_produto), one row per entry batch,
// wrapped as "select * from (...) T" so a search condition on T can follow.
QString SqlSelecaoCaixa();
// The same stock grouped by pallet, wrapped as "select * from (...) TMP".
QString SqlSelecaoPallet();
// The order both dialogs show their rows in, after any search condition.
QString OrdemSelecao();

// Reserved quantity of each chosen pallet, in the order chosen: each takes what it holds up to what
// the item still misses; the walk stops once nothing is missing (the rest get none, and are left
// out of the result). Quantities are whole numbers.
std::vector<long long> DistribuiPallets(const std::vector<long long>& disponiveis, long long faltam);

// What the item still misses: its quantity less the reserved total, both as whole numbers.
long long Faltam(double quantidadeItem, double totalReservado);
// The label of the missing quantity: "0" below 1, else the number with at least two digits.
QString TextoFaltam(double quantidadeItem, double totalReservado);
// The label of the item's quantity, as a whole number with at least two digits.
QString TextoQuantidade(double quantidadeItem);

// A chosen pallet or box that is reserved already (by another user since the dialog read the
// stock, or by anyone).
class ReservaJaFeita : public std::runtime_error {
public:
    explicit ReservaJaFeita(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

struct PalletEscolhido {
    data::Variant idPallet;
    long long quantidade = 0;
};

// Reserves the pallets with the quantities of DistribuiPallets for the item, on the library's
// database; returns how many rows were written. One unit of work: a failure or a pallet taken meanwhile leaves nothing of it.
int ReservaPallets(const data::Variant& sequencialItemPedido, const std::vector<PalletEscolhido>& pallets,
                   long long faltam);
// Reserves the boxes for the item (not limited by its quantity); one unit of work as above.
int ReservaCaixas(const data::Variant& sequencialItemPedido, const std::vector<data::Variant>& lotes);

} // namespace reserva

KW_NS_END
