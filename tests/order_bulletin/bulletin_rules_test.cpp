// The item a returns-bulletin row becomes: what is left to re-invoice, the unit it is sold in, the
// shipping with and without traceability, and the billing quantity by the bulletin's unit.
#include "orders/BoletimPedido.h"

#include <gtest/gtest.h>

namespace kw::testing {
namespace {

// Tests ItemDoBoletim as a plain function, with no screen or database: linha builds the bulletin
// row, a SaldoRefaturar gives what is left, and the returned optional is checked field by field.
// The row's quantity 10 and weight 12.5 are fixed and differ from the balances used, so a result
// shows which source it came from: quantity and shipping follow the balance, the billing quantity
// follows the row.
LinhaBoletim linha(const char* tipo, const char* modo, bool rastreabilidade, bool comFaturamento = true, const char* unidadeBo = "KG")
{
    LinhaBoletim l;
    l.tipoUnidadeMedida = QString::fromLatin1(tipo);
    l.modoEmbarque = QString::fromLatin1(modo);
    l.rastreabilidade = rastreabilidade;
    l.comQuantidadeFaturamento = comFaturamento;
    l.codigoUnidadeMedidaBo = QString::fromLatin1(unidadeBo);
    l.quantidadeBo = 10;
    l.pesoBo = 12.5;
    return l;
}

TEST(ItemDoBoletim, NothingLeftToReinvoiceGivesNoItem)
{
    struct Caso { const char* nome; SaldoRefaturar saldo; bool item; };
    // The balance lists quantity, weight and gross weight. An item needs both of the first two
    // above zero: {4, 0, 0} still has 4 units but gives none.
    const Caso casos[] = {
        {"quantity and weight left", {4, 5.5, 5.6}, true},
        {"no quantity left", {0, 5.5, 5.6}, false},
        {"no weight left", {4, 0, 0}, false},
        {"more re-invoiced than returned", {-1, 5.5, 5.6}, false},
        {"negative weight", {4, -0.5, 0}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ItemDoBoletim(linha("P", "L", false), c.saldo).has_value(), c.item);
    }
}

TEST(ItemDoBoletim, QuantitiesAndShipping)
{
    struct Caso {
        const char* nome;
        LinhaBoletim l;
        double quantidade;
        const char* modo;
        int trava;
        double expedido, peso;
    };
    const SaldoRefaturar saldo{4, 5.5, 5.75};
    // With the balance 4 / 5.5 / 5.75, type "P" sells the weight, 5.5, and type "U" the quantity,
    // 4. The last three columns are the lock, the shipped quantity and the shipped weight.
    const Caso casos[] = {
        {"by weight, no traceability: shipped with what is left", linha("P", "L", false), 5.5, "B", 0, 4, 5.5},
        {"by units, no traceability", linha("U", "L", false), 4, "B", 0, 4, 5.5},
        {"traceability: loaded again, quantity locked, nothing shipped", linha("P", "L", true), 5.5, "L", 1, 0, 0},
        {"traceability, first sale without a shipping mode", linha("U", "", true), 4, "L", 1, 0, 0},
        {"traceability, first shipped in bulk: shipped", linha("U", "B", true), 4, "B", 0, 4, 5.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto item = ItemDoBoletim(c.l, saldo);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(item);
        EXPECT_DOUBLE_EQ(item->quantidade, c.quantidade);
        EXPECT_DOUBLE_EQ(item->quantidadePesoBruto, 5.75);
        EXPECT_EQ(item->modoEmbarque, QLatin1String(c.modo));
        EXPECT_EQ(item->travaQuantidade, c.trava);
        EXPECT_DOUBLE_EQ(item->quantidadeExpedido, c.expedido);
        EXPECT_DOUBLE_EQ(item->quantidadePeso, c.peso);
    }
}

TEST(ItemDoBoletim, BillingQuantityFollowsTheBulletinsUnit)
{
    struct Caso { const char* nome; LinhaBoletim l; data::Variant faturamento; };
    // The balance's 4 and 5.5 must not show up here: KG gives the row's 12.5 and CX its 10.
    const Caso casos[] = {
        {"bulletin in KG: its weight", linha("P", "L", false, true, "KG"), 12.5},
        {"bulletin in boxes: its quantity", linha("P", "L", false, true, "CX"), 10.0},
        {"first sale without a billing quantity: none", linha("P", "L", false, false, "CX"), data::Variant()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto item = ItemDoBoletim(c.l, {4, 5.5, 5.75});
        ASSERT_TRUE(item);
        // Compares nullness first, because a null converted to double reads as 0 and would hide a
        // missing quantity.
        EXPECT_EQ(data::isNull(item->quantidadeFaturamento), data::isNull(c.faturamento));
        if (!data::isNull(c.faturamento)) {
            EXPECT_DOUBLE_EQ(item->quantidadeFaturamento.toDouble(), c.faturamento.toDouble());
        }
    }
}

} // namespace
} // namespace kw::testing
