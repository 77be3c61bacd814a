// The order limits as numbers: the available credit, the limit per order (the customer's, else the
// head office's) and the limit per day.
#include "orders/LimitesPedido.h"

#include <gtest/gtest.h>

namespace kw::testing {
namespace {

TEST(OrderLimits, TheCreditIsPassedOnlyBeyondTheAvailableAmountAndWhenBothBlockByLimit)
{
    struct Case { int categoria; int cliente; double disponivel; double pendente; bool passa; };
    const Case cases[] = {
        {1, 1, 100, 100, false},    // equal does not pass
        {1, 1, 100, 100.01, true},
        {1, 1, -50, 0, true},       // already over: the list's check (pending 0) refuses
        {1, 1, 0, 0, false},
        {0, 1, -50, 10, false},     // the category does not block by limit
        {1, 0, -50, 10, false},     // nor the customer
        {2, 1, -50, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.categoria << "/" << c.cliente << " " << c.disponivel << " " << c.pendente);
        EXPECT_EQ(UltrapassaCredito(c.categoria, c.cliente, c.disponivel, c.pendente), c.passa);
    }
}

TEST(OrderLimits, ThePerOrderLimitFallsBackToTheHeadOfficeAndNegativeMeansNone)
{
    struct Case { double cliente; double rede; double limite; };
    const Case cases[] = {{500, 900, 500}, {0, 900, 900}, {0, 0, 0}, {0, -5, 0}, {-1, 900, 0}};
    for (const Case& c : cases) EXPECT_EQ(LimitePorPedido(c.cliente, c.rede), c.limite) << c.cliente << " " << c.rede;

    struct Pedido { double limite; double total; double pendente; bool passa; };
    const Pedido pedidos[] = {
        {1000, 900, 100, false},  // equal does not pass
        {1000, 900, 100.5, true},
        {1000, 1000.01, 0, true},
        {0, 1e9, 0, false},       // no limit
    };
    for (const Pedido& p : pedidos) EXPECT_EQ(UltrapassaLimitePedido(p.limite, p.total, p.pendente), p.passa) << p.limite << " " << p.total;
}

TEST(OrderLimits, TheDailyLimitCountsTheDaysOtherOrders)
{
    struct Case { double limite; double outros; double total; double pendente; bool passa; };
    const Case cases[] = {
        {1000, 600, 300, 100, false},  // exactly the limit
        {1000, 600, 300, 101, true},
        {1000, 1000, 0, 0, false},     // nothing more asked
        {1000, 1200, 10, 0, true},     // the day's limit already used up by the other orders
        {0, 5000, 10, 10, false},      // no limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.limite << " " << c.outros << " " << c.total << " " << c.pendente);
        EXPECT_EQ(UltrapassaLimiteDia(c.limite, c.outros, c.total, c.pendente), c.passa);
    }
    EXPECT_TRUE(PagoComCartao(QStringLiteral("CT")));
    EXPECT_FALSE(PagoComCartao(QStringLiteral("BO")));
}

} // namespace
} // namespace kw::testing
