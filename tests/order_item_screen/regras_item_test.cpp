// The item screen's rules without widgets: rounding, averages, totals, the price proposal and when
// it runs, the commission permission and the shipped-quantity check.
#include "orders/U_DigitacaoPedidoDetalheProdutoRegras.h"

#include <gtest/gtest.h>

using namespace kw;
using namespace kw::item_produto;

// The values 0.125, 0.375 and 1.03125 are exact in binary, so they are true ties and show the
// rule: 12.5 hundredths go to 12 and 37.5 go to 38, the even neighbour each time. A value such as
// 2.675 could not show this, because it is stored slightly below the tie.
TEST(ItemRegras, ArredondaHalvesToEven)
{
    struct Caso { int casas; double valor; double esperado; };
    for (const Caso& c : {Caso{2, 0.125, 0.12}, Caso{2, 0.375, 0.38}, Caso{4, 12.34567, 12.3457}, Caso{4, 1.03125, 1.0312},
                          Caso{2, -0.125, -0.12}, Caso{2, 10.0, 10.0}}) {
        EXPECT_DOUBLE_EQ(Arredonda(c.casas, c.valor), c.esperado) << c.casas << " " << c.valor;
    }
}

TEST(ItemRegras, TruncarAndTrunca)
{
    struct Caso { double valor; bool livres; double esperado; };
    // Without the flag a third decimal of 5 or more moves the second one up: 12.345 and 12.349
    // give 12.35, and 12.344 gives 12.34. With the flag 12.345 keeps its third decimal, but 12.344
    // still ends as 12.34.
    for (const Caso& c : {Caso{12.344, false, 12.34}, Caso{12.345, false, 12.35}, Caso{12.349, false, 12.35},
                          Caso{12.345, true, 12.345}, Caso{12.344, true, 12.34}, Caso{7.0, false, 7.0}}) {
        EXPECT_NEAR(Truncar(c.valor, c.livres), c.esperado, 1e-9) << c.valor << " " << c.livres;
    }
    EXPECT_DOUBLE_EQ(Trunca(3, 1.23499), 1.234);
    // The cut goes toward zero for negative values too; rounding down would give -1.235.
    EXPECT_DOUBLE_EQ(Trunca(3, -1.23499), -1.234);
}

TEST(ItemRegras, AveragesOfAnItem)
{
    // Each case expects both the numbers and the two texts of the average. The number of units is
    // filled for items sold as "P"; for "U" items it stays 0 and the text carries a weight
    // instead.
    struct Caso {
        const char* nome;
        EntradaMedia e;
        double xPeso;
        int mediaQuantidade;
        const char* descricao;
        const char* texto;
    };
    // The inputs run type, unit, quantity, shipped flag, shipped weight, shipped count and product
    // weight. For "P", 100 kilos over 12.5 give 8 units, while 0.3 over 12.5 is only 0.024 and
    // still counts as 1. Shipped values replace the product's weight: 50 kilos over 4 pieces give
    // 12.5. With a shipped weight of 0 the product's own 2.5 is used again, and a product weight
    // of 0 gives 0 units instead of a division by zero.
    const Caso casos[] = {
        {"kilos over the product's average", {"P", "KG", 100, false, 0, 0, 12.5}, 12.5, 8, "Unidade Média :", "8"},
        {"a little kilos is still one unit", {"P", "KG", 0.3, false, 0, 0, 12.5}, 12.5, 1, "Unidade Média :", "1"},
        {"no quantity, no units", {"P", "KG", 0, false, 0, 0, 12.5}, 12.5, 0, "Unidade Média :", "0"},
        {"no product weight", {"P", "KG", 10, false, 0, 0, 0.0}, 0, 0, "Unidade Média :", "0"},
        {"units of a kilo product", {"U", "KG", 10, false, 0, 0, 1250}, 1250, 0, "Peso Médio :", "1.250,000"},
        {"units of a product counted in boxes", {"U", "CX", 10, false, 0, 0, 2.5}, 2.5, 0, "Peso Médio :", "0,000"},
        {"shipped units: shipped weight by count", {"U", "KG", 10, true, 50, 4, 2.5}, 12.5, 0, "Peso Médio :", "12,500"},
        {"shipped kilos: the shipped count", {"P", "KG", 50, true, 50, 4, 2.5}, 50, 4, "Unidade Média :", "4"},
        {"flagged shipped without weight: the product", {"U", "KG", 10, true, 0, 4, 2.5}, 2.5, 0, "Peso Médio :", "2,500"},
    };
    for (const Caso& c : casos) {
        const MediaItem m = CalculaMedia(c.e);
        EXPECT_DOUBLE_EQ(m.xPeso, c.xPeso) << c.nome;
        EXPECT_EQ(m.MediaQuantidade, c.mediaQuantidade) << c.nome;
        EXPECT_EQ(m.descricao, QString::fromUtf8(c.descricao)) << c.nome;
        EXPECT_EQ(m.texto, QString::fromUtf8(c.texto)) << c.nome;
    }
}

// The text is read the Brazilian way: the point groups thousands and the comma starts the
// decimals, so "1.250" is 1250. A zero weight gives no factor at all, while a text that is not a
// number gives the neutral factor 1.
TEST(ItemRegras, WeightFactorFromTheAverageText)
{
    EXPECT_EQ(FatorMedia(QStringLiteral("1.250")), 1250.0);
    EXPECT_EQ(FatorMedia(QStringLiteral("2,500")), 2.5);
    EXPECT_EQ(FatorMedia(QStringLiteral("0,000")), std::nullopt);
    EXPECT_EQ(FatorMedia(QStringLiteral("Peso")), 1.0);
}

TEST(ItemRegras, ItemTotal)
{
    struct Caso { const char* nome; EntradaTotal e; double esperado; };
    // The inputs are price, quantity, discount percentage, type, unit, average weight and the
    // foreign currency flag. Only "U" with "KG" multiplies by the average: 5 * 10 * 2.5 = 125,
    // against 50 for the other pairs. The discount takes 10 percent off 30, leaving 27. An average
    // of 0 makes the total 0 rather than falling back to price by quantity.
    const Caso casos[] = {
        {"units of a kilo product use the average", {5.0, 10, 0, "U", "KG", 2.5, false}, 125.0},
        {"kilos: price by quantity", {5.0, 10, 0, "P", "KG", 2.5, false}, 50.0},
        {"units of a unit product", {5.0, 10, 0, "U", "UN", 2.5, false}, 50.0},
        {"discount taken off", {10.0, 3, 10, "P", "KG", 0, false}, 27.0},
        {"half a cent to even, down", {0.125, 1, 0, "P", "KG", 0, false}, 0.12},
        {"half a cent to even, up", {0.375, 1, 0, "P", "KG", 0, false}, 0.38},
        {"foreign currency keeps every decimal", {0.125, 1, 0, "P", "KG", 0, true}, 0.125},
        {"no average: nothing", {5.0, 10, 0, "U", "KG", 0, false}, 0.0},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(ValorTotal(c.e), c.esperado) << c.nome;
}

TEST(ItemRegras, PriceProposalDecisionTree)
{
    struct Caso { const char* nome; PrecosTabela p; double preco; double tabela; const char* descricao; };
    // The prices run minimum, table, released, promotion and agreement, and 0 means there is none.
    // Released comes before agreement and agreement before promotion, even when a later one is
    // lower: a released 10 wins over an agreement of 9. The table price is still returned beside
    // the chosen one, and the description quotes it.
    const Caso casos[] = {
        {"table price rounded to four decimals", {0, 12.34567, 0, 0, 0}, 12.3457, 12.3457, ""},
        {"minimum price is the table price", {11, 12, 0, 0, 0}, 11, 11, ""},
        {"released wins over agreement", {0, 12, 10, 0, 9}, 10, 12, "(*Preço Liberado*) - Valor Tabela: 12,0000"},
        {"agreement wins over promotion", {0, 12, 0, 8, 9}, 9, 12, "(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: 12,0000"},
        {"promotion alone", {0, 1234.5, 0, 8, 0}, 8, 1234.5, "(*Preço Promocional*) - Valor Tabela: 1.234,5000"},
        {"no row: zero", {0, 0, 0, 0, 0}, 0, 0, ""},
    };
    for (const Caso& c : casos) {
        const PrecoProposto r = PropoePreco(c.p);
        EXPECT_DOUBLE_EQ(r.preco, c.preco) << c.nome;
        EXPECT_DOUBLE_EQ(r.precoTabela, c.tabela) << c.nome;
        EXPECT_EQ(r.descricao, QString::fromUtf8(c.descricao)) << c.nome;
    }
}

TEST(ItemRegras, WhenThePriceIsProposed)
{
    struct Caso { const char* nome; SituacaoProposta s; bool produto; bool quantidade; };
    // The flags run negotiated per item, new item, free price, no price yet, other product and
    // auxiliary quantity. A free price stops the proposal for a new item and for one without a
    // price, but not when the product of an existing item was changed. Leaving the quantity
    // proposes in fewer cases than leaving the product: a new fixed-price item needs the auxiliary
    // quantity for it.
    const Caso casos[] = {
        {"negotiated per item: always", {true, false, true, false, false, false}, true, true},
        {"new item, fixed price", {false, true, false, false, false, false}, true, false},
        {"new item, free price", {false, true, true, false, false, true}, false, false},
        {"new item, auxiliary quantity", {false, true, false, false, false, true}, true, true},
        {"changed item without price", {false, false, false, true, false, false}, true, true},
        {"changed item, free price, no price", {false, false, true, true, false, false}, false, false},
        {"changed item, other product", {false, false, true, false, true, false}, true, false},
        {"changed item with its price", {false, false, false, false, false, false}, false, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(PropoePrecoAoSairProduto(c.s), c.produto) << c.nome;
        EXPECT_EQ(PropoePrecoAoSairQuantidade(c.s), c.quantidade) << c.nome;
    }
}

TEST(ItemRegras, CommissionPermission)
{
    const QString reduzir = QStringLiteral("Usuário não possui permissão para reduzir o percentual de comissão!");
    const QString aumentar = QStringLiteral("Usuário não possui permissão para aumentar o percentual de comissão!");
    struct Caso { int visualiza; int modo; double valor; QString recusa; };
    // The value is compared with the fixed 3.0 passed below. Mode 0 refuses a lower value, mode 1
    // a higher one and mode 2 neither; an equal value passes. With the first number at 0 nothing
    // is refused in either mode tried.
    const Caso casos[] = {
        {1, 0, 2.0, reduzir}, {1, 0, 4.0, {}}, {1, 0, 3.0, {}},
        {1, 1, 4.0, aumentar}, {1, 1, 2.0, {}},
        {1, 2, 2.0, {}}, {1, 2, 4.0, {}},
        {0, 0, 2.0, {}}, {0, 1, 4.0, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RecusaComissao(c.visualiza, c.modo, c.valor, 3.0), c.recusa) << c.visualiza << " " << c.modo << " " << c.valor;
}

// The first argument is the shipped quantity and the last the new one; an empty text means
// accepted. Keeping exactly 1234.5 passes and 1233.5 is refused. The flag lifts the check even for
// 1.0, and with nothing shipped there is nothing to compare.
TEST(ItemRegras, ShippedItemQuantity)
{
    EXPECT_EQ(RecusaExpedicao(1234.5, false, 1234.5), QString());
    EXPECT_EQ(RecusaExpedicao(1234.5, false, 1233.5),
              QStringLiteral("Este Item está Expedido. Somente quantidades maiores do que a expedida (1.234,500) serão aceitas."));
    EXPECT_EQ(RecusaExpedicao(1234.5, true, 1.0), QString());
    EXPECT_EQ(RecusaExpedicao(0, false, 0), QString());
}
