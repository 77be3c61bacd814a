#pragma once
// An open demo order priced by known figures, opened from the order list: its price table
// negotiates a quantity per order (a product mix), it holds two items of products sold by the unit,
// so each item's value is its quantity times its price, and the price-release screens are
// registered as the order screen reaches them.
#include "tests/order_screen/OrderScreenFixture.h"

namespace kw::testing {

class OrderPricesTest : public OrderScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    struct Pedido {
        double chave = 0;
        double tabela = 0;
        double item1 = 0, item2 = 0;        // 50 units at 20,00 and 30 units at 10,00
        double produto1 = 0, produto2 = 0;  // products 1 and 2
    };
    // The order with the forecast quantity `prevista` (the items count 80 units); its total 1300.
    // Product 1 has the minimum price 18 in the table, product 2 the minimum `minimo2`.
    Pedido mixOrder(double prevista, double minimo2 = 0);

    static double unitPrice(double item);
    // The value of the order's items as stored (quantity x price).
    static double storedTotal(double chave);
    static double recordField(TF_DigitacaoPedidoDetalhe& tela, const char* campo);
    // Clicks the item's row in the grid, which makes it the current item.
    static void clickRow(TF_DigitacaoPedidoDetalhe& tela, double item);
    // The grid's shown text of a column in the row of the item (the item query is left on that row).
    static QString gridText(TF_DigitacaoPedidoDetalhe& tela, double item, const char* campo);
};

} // namespace kw::testing
