// Rounding of the item prices and the price decision of an item's save, as case tables.
#include "orders/ItemPedidoPreco.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace kw::testing {
namespace {

TEST(ItemRounding, ArredondaTruncaTruncar)
{
    struct Case { const char* what; double got; double expected; };
    // 2.675 has no exact binary form and is stored just below the tie, so it rounds to 2.67 and
    // not to the even 2.68. Trunca drops the remaining digits whatever they are: 10.00009 becomes
    // 10.0 where Arredonda would give 10.0001.
    const Case cases[] = {
        {"Arredonda(2, 0.125) halves to even", Arredonda(2, 0.125), 0.12},
        {"Arredonda(2, 0.375) halves to even", Arredonda(2, 0.375), 0.38},
        {"Arredonda(2, -0.125)", Arredonda(2, -0.125), -0.12},
        {"Arredonda(4, 10.00004)", Arredonda(4, 10.00004), 10.0},
        {"Arredonda(4, 10.00006)", Arredonda(4, 10.00006), 10.0001},
        {"Arredonda(2, 2.675): just below the half in binary", Arredonda(2, 2.675), 2.67},
        {"Trunca(2, 2.349)", Trunca(2, 2.349), 2.34},
        {"Trunca(4, 10.00009)", Trunca(4, 10.00009), 10.0},
        {"Trunca(2, -2.349) toward zero", Trunca(2, -2.349), -2.34},
        {"Truncar(2.345)", Truncar(2.345), 2.35},
        {"Truncar(2.344)", Truncar(2.344), 2.34},
        {"Truncar(7)", Truncar(7), 7.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-9) << c.what;
}

// Used only in the failure text below. It tells a refusal without a message from an accepted item,
// and a refusal from a message that only warns.
std::string describe(const DecisaoPrecoItem& d)
{
    if (d.mensagem.isEmpty()) return d.recusado ? "refused silently" : "ok";
    return (d.recusado ? "refused: " : "warned: ") + d.mensagem.toStdString();
}

// The expected messages use the decimal comma and the point for thousands, so these tests run with
// Brazilian Portuguese as the default locale.
class ItemPriceDecision : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A QLocale built without arguments takes the current default, so it must be kept before
        // the next line replaces it.
        previous = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    // The default locale belongs to the whole process; left changed, it would reach the tests that
    // run afterwards.
    void TearDown() override { QLocale::setDefault(previous); }
    QLocale previous;
};

// The limits in the rules below differ from one another on purpose of the check: the amount quoted
// in a message shows which limit decided. Most rules are copies of an earlier one with a field or
// two changed, so an edit to the first rule carries over into the later ones.
TEST_F(ItemPriceDecision, TheDecisionTreeInItsOrder)
{
    const QString abaixo10_0001 = U("Valor unitário não pode ser menor que 10,0001 !");
    const QString abaixo12 = U("Valor unitário não pode ser menor que 12,0000 !");
    const QString abaixo11 = U("Valor unitário não pode ser menor que 11,0000 !");
    const QString abaixo9 = U("Valor unitário não pode ser menor que 9,0000 !");
    const QString fifo = U("Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ 8,5000 ) !");
    const QString baseFalta = U("O Produto 77 não está informado na Tabela Base 500 .Verifique!");
    const QString teto9 = U("O valor máximo permitido é de R$ 9,0000");

    RegraPrecoItem minimo; // a table without base: the minimum price decides
    minimo.precoMinimo = 10.0001;
    minimo.precoMinimoTabela = 9.5;
    minimo.precoTabela = 12;
    minimo.precoMaximo = 20;
    minimo.pesoMinimoNegociado = 3;
    RegraPrecoItem base = minimo; // a table with a base table
    base.tabelaPrecoBase = 1;
    base.numeroTabelaBase = U("500");
    // The base price of 13 lies above most of the typed prices, which brings the table price of 12
    // into play. A typed price of 13 reaches the base and is not held against the table price.
    base.precoBase = 13;
    RegraPrecoItem baseSemProduto = base;
    baseSemProduto.produtoNaTabelaBase = false;
    RegraPrecoItem basePromocao = base;
    // With a promotion of 11 a price meets two limits in turn: 10.5 fails at 11, while 11.5 passes
    // that and then fails at the table price of 12.
    basePromocao.precoPromocao = 11;
    RegraPrecoItem baseLiberado = base;
    // The released price is cut to 9.0000, so a typed 9 passes. Rounding it would give 9.0001 and
    // refuse the same price.
    baseLiberado.precoLiberado = 9.00009;
    RegraPrecoItem acordo = minimo;
    acordo.precoAcordo = 12;
    RegraPrecoItem acordoLiberado = acordo;
    acordoLiberado.precoLiberado = 9;
    RegraPrecoItem campanha = minimo;
    campanha.precoFifo = 8.5;
    RegraPrecoItem maximoLiberado = minimo;
    // The minimum is lowered to 1 so that 9.5 gets past it and reaches the check of the maximum.
    // The message then quotes the released 9, not the maximum of 9.2.
    maximoLiberado.precoMinimo = 1;
    maximoLiberado.precoMaximo = 9.2;
    maximoLiberado.precoLiberado = 9;

    // The first three modes each switch on one flag of the item; SemValidar leaves all three off.
    enum Modo { Valida, Abaixo, Acordo, SemValidar };
    struct Case {
        const char* what;
        Modo modo;
        double vu;
        double fifoId;
        const RegraPrecoItem* regra;
        QString expected;
        bool refused;
        // Most refusals send the user back to the unit price, so only the cases that differ name
        // another place.
        DecisaoPrecoItem::Foco foco = DecisaoPrecoItem::Foco::PrecoUnitario;
    };
    // The typed price is rounded to four decimals before it is compared with the minimum: 10.00004
    // becomes 10.0000 and is refused, 10.00006 becomes 10.0001 and passes. The campaign rows show
    // that a campaign id lifts the minimum but brings its own floor: 9 passes below 10.0001, yet
    // 8.4 is refused under the floor of 8.5.
    const Case cases[] = {
        {"minimum met", Valida, 10.0001, 0, &minimo, {}, false},
        {"10.00004 is cut to 10.0000, below 10.0001", Valida, 10.00004, 0, &minimo, abaixo10_0001, true},
        {"minimum compared with the rounded price", Valida, 10.00006, 0, &minimo, {}, false},
        {"a campaign item is never refused at a minimum", Valida, 9, 7, &minimo, {}, false},
        {"campaign floor clears and refuses", Valida, 8.4, 7, &campanha, fifo, true, DecisaoPrecoItem::Foco::TelaItem},
        {"campaign floor met", Valida, 8.5, 7, &campanha, {}, false},
        {"below the table allowed: no check", Abaixo, 0.01, 0, &minimo, {}, false},
        {"discount condition: agreement price", Acordo, 11.9999, 0, &acordo, abaixo12, true},
        {"discount condition: the released price wins", Acordo, 11, 0, &acordoLiberado, {}, false},
        {"discount condition: below the released price", Acordo, 8.99, 0, &acordoLiberado, abaixo9, true},
        {"table without checks", SemValidar, 0.01, 0, &minimo, {}, false},
        {"product missing in the base table", Valida, 20, 0, &baseSemProduto, baseFalta, true, DecisaoPrecoItem::Foco::CodigoProduto},
        {"base above the price: table price", Valida, 11.5, 0, &base, abaixo12, true},
        {"base above the price: promotion first", Valida, 10.5, 0, &basePromocao, abaixo11, true},
        {"base above the price: promotion met, table price refuses", Valida, 11.5, 0, &basePromocao, abaixo12, true},
        {"base above the price: released price cut to 9.0000", Valida, 9, 0, &baseLiberado, {}, false},
        {"base at or below the price: no price check", Valida, 13, 0, &base, {}, false},
        {"above the maximum, released price is the ceiling", Valida, 9.5, 0, &maximoLiberado, teto9, true, DecisaoPrecoItem::Foco::TelaItem},
    };
    for (const Case& c : cases) {
        // A new entry is built for every case, so no flag or campaign id is carried over from the
        // one before.
        ItemPrecoEntrada item;
        item.valorUnitario = c.vu;
        item.codigoProduto = 77;
        item.codigoProdutoTexto = U("77");
        item.idCampanhaFifo = c.fifoId;
        item.validaTabelaPreco = c.modo == Valida;
        item.itemAbaixoTabela = c.modo == Abaixo;
        item.condicaoDescontoAcrescer = c.modo == Acordo;
        const DecisaoPrecoItem d = DecidePrecoItem(item, *c.regra);
        EXPECT_EQ(d.recusado, c.refused) << c.what << ": " << describe(d);
        EXPECT_EQ(d.mensagem.toStdString(), c.expected.toStdString()) << c.what;
        // The place to focus matters only after a refusal, so it is not compared for accepted
        // items.
        if (c.refused) {
            EXPECT_EQ(d.foco, c.foco) << c.what;
        }
        // Only the refusal at the campaign floor asks for quantity and price to be cleared; all
        // the other cases must leave them alone.
        EXPECT_EQ(d.limpaQuantidadePreco, c.expected == fifo) << c.what;
    }
}

// The price of 6 lies between the minimum of 5 and the maximum of 50, so the item is accepted and
// what remains to check is which rule value lands in which result.
TEST_F(ItemPriceDecision, AnAcceptedItemTakesTheRulesValues)
{
    RegraPrecoItem regra;
    regra.precoMinimo = 5;
    regra.precoMinimoTabela = 4.5;
    regra.pesoMinimoNegociado = 30;
    regra.precoMaximo = 50;
    ItemPrecoEntrada item;
    item.valorUnitario = 6;
    item.validaTabelaPreco = true;
    const DecisaoPrecoItem valida = DecidePrecoItem(item, regra);
    EXPECT_FALSE(valida.recusado);
    // This value comes from the rule's minimum table price, 4.5, and not from its minimum price,
    // 5, which goes to the next one.
    EXPECT_EQ(valida.valorUnitarioTabela, 4.5);
    EXPECT_EQ(valida.valorUnitarioMinimo, 5.0);
    EXPECT_EQ(valida.pesoMinimoNegociado, 30.0);
    EXPECT_EQ(valida.precoMinimoTabela, 4.5);

    // The same item is used again with the flags swapped, so the differences in the result come
    // from the mode alone.
    item.validaTabelaPreco = false;
    item.itemAbaixoTabela = true;
    const DecisaoPrecoItem abaixo = DecidePrecoItem(item, regra);
    EXPECT_EQ(abaixo.valorUnitarioTabela, 4.5);
    // In this mode the minimum is left without a value, which is not the same as a minimum of
    // zero.
    EXPECT_FALSE(abaixo.valorUnitarioMinimo.has_value());
}

TEST_F(ItemPriceDecision, MaximumPrice)
{
    struct Case { const char* what; double vu, liberado, maximo, fifo; bool aprovacao, metodoO, refused; const char* mensagem; };
    // A released price other than 0 replaces the maximum in both directions: 11 lets 10.5 through
    // although the maximum is 10, and 9.25 refuses it. A price of 0 or a campaign id skips the
    // check. Approval turns the refusal into a message only together with METODO_O.
    const Case cases[] = {
        {"a zero price is not checked", 0, 0, 5, 0, false, false, false, ""},
        {"within the maximum", 10, 0, 10, 0, false, false, false, ""},
        {"a campaign item is not checked", 11, 0, 10, 7, false, false, false, ""},
        {"above the maximum", 10.5, 0, 10, 0, false, false, true, "O valor máximo permitido é de R$ 10,0000"},
        {"thousands are grouped", 1500, 0, 1234.5, 0, false, false, true, "O valor máximo permitido é de R$ 1.234,5000"},
        {"the released price raises the ceiling", 10.5, 11, 10, 0, false, false, false, ""},
        {"the released price lowers the ceiling", 10.5, 9.25, 10, 0, false, false, true, "O valor máximo permitido é de R$ 9,2500"},
        {"approval goes on with METODO_O", 10.5, 0, 10, 0, true, true, false,
         "O valor máximo permitido é de R$ 10,0000. O Pedido será enviado para Aprovação!"},
        {"approval without METODO_O refuses", 10.5, 0, 10, 0, true, false, true, "O valor máximo permitido é de R$ 10,0000"},
    };
    for (const Case& c : cases) {
        const DecisaoPrecoMaximo d = VerificaAcrescimoMaximo(c.vu, c.liberado, c.maximo, c.fifo, c.aprovacao, c.metodoO);
        EXPECT_EQ(d.recusado, c.refused) << c.what;
        // The message is compared for accepted prices as well, because the approval case is
        // accepted and still has something to tell the user.
        EXPECT_EQ(d.mensagem.toStdString(), c.mensagem) << c.what;
    }
}

} // namespace
} // namespace kw::testing
