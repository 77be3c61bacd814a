// The item rules of the order screen without widgets: the item buttons on every move, the grid's
// colours, the remaining quantity of a product mix, the value a saved item adds to the order and the
// shipped quantities of a re-invoiced item.
#include "orders/ItemPedidoRegras.h"

#include <gtest/gtest.h>

#include <optional>

namespace kw {
namespace {

using B = std::optional<bool>;
// An empty optional means that the rule leaves the button as it is, which is a different answer
// from switching it off with false.
constexpr B nada = std::nullopt;

struct CasoBotoes {
    const char* nome;
    DadosRolagemItem dados;
    B painel, adiciona, altera, exclui, cortes, grade, calcular;
};

// The starting point of the cases: an order with items, invoiced by METODO_A, with modoEmbarque 1.
// Fields not set here keep the defaults of DadosRolagemItem, and a case then changes just what it
// is about.
DadosRolagemItem dados(const char* forma, const char* condicao = "", const char* origem = "", double expedido = 0)
{
    DadosRolagemItem d;
    d.calculoFaturamento = QStringLiteral("METODO_A");
    d.formaFaturamento = QString::fromLatin1(forma);
    d.condicaoPedido = QString::fromLatin1(condicao);
    d.origem = QString::fromLatin1(origem);
    d.expedidoItem = expedido;
    d.modoEmbarque = 1;
    d.temItens = true;
    return d;
}

TEST(RegraRolagemItem, ButtonsFollowTheOrderAndTheCurrentItem)
{
    DadosRolagemItem fechado = dados("N");
    fechado.fechado = true;
    // The closed order is a product mix too, yet calcular is expected untouched: being closed wins
    // over the mix rule.
    fechado.mixProduto = true;
    DadosRolagemItem copiado = dados("N");
    copiado.temOrigem = true;
    DadosRolagemItem metodoC = dados("N");
    metodoC.calculoFaturamento = QStringLiteral("METODO_C");
    DadosRolagemItem refaturado = dados("N");
    refaturado.refaturado = true;
    DadosRolagemItem refaturadoBoletim = dados("N", "", "BO");
    refaturadoBoletim.refaturado = true;
    DadosRolagemItem mix = dados("N");
    mix.mixProduto = true;
    DadosRolagemItem mixVazio = mix;
    mixVazio.temItens = false;
    DadosRolagemItem lacrado = dados("R");
    lacrado.comLacre = true;
    lacrado.modoEmbarque = 0;
    // These variants are copied from one another, so the order of the lines matters: the invoiced
    // one is sealed and of origin BO because it starts from lacradoBoletim.
    DadosRolagemItem lacradoBoletim = lacrado;
    lacradoBoletim.origem = QStringLiteral("BO");
    DadosRolagemItem lacradoBoletimFaturado = lacradoBoletim;
    lacradoBoletimFaturado.situacaoPed = QStringLiteral("Faturado");
    DadosRolagemItem cargaAberta = dados("R", "", "CA");
    cargaAberta.modoEmbarque = 1;
    DadosRolagemItem cargaSemLacreFaturada = dados("R", "", "CA");
    cargaSemLacreFaturada.situacaoPed = QStringLiteral("Faturado");

    // The expected values follow the field order painel, adiciona, altera, exclui, cortes, grade,
    // calcular. Origin BO beats the re-invoiced state: without it altera stays untouched and
    // exclui and grade go off, with it all three go on. In a sealed load list BO gives the same
    // buttons as in form N, until the order is invoiced; then the result is that of a sealed order
    // without BO.
    const CasoBotoes casos[] = {
        {"closed order: only looked at", fechado, nada, false, true, false, false, false, nada},
        {"order copied from another", copiado, nada, false, true, false, false, false, nada},
        {"invoices by METODO_C: untouched", metodoC, nada, nada, nada, nada, nada, nada, nada},
        {"invoiced order", dados("N", "FATURADO"), nada, false, nada, false, false, false, nada},
        {"re-invoiced order", refaturado, nada, false, nada, false, false, false, nada},
        {"re-invoiced order of a bulletin", refaturadoBoletim, nada, false, true, true, false, true, nada},
        {"bulletin item", dados("N", "", "BO"), nada, false, true, true, false, true, nada},
        {"item without batches", dados("N"), true, nada, nada, nada, nada, true, nada},
        {"item with loaded batches", dados("N", "", "", 2), nada, nada, true, false, false, nada, nada},
        {"mix with items: calculate on", mix, true, nada, nada, nada, nada, true, true},
        {"mix without items: calculate off", mixVazio, true, nada, nada, nada, nada, true, false},
        {"load list, sealed, nothing loaded", lacrado, nada, nada, true, nada, true, nada, nada},
        {"load list, sealed bulletin", lacradoBoletim, nada, false, true, true, false, true, nada},
        {"load list, sealed bulletin invoiced", lacradoBoletimFaturado, nada, nada, true, nada, true, nada, nada},
        {"load list of origin CA, open", cargaAberta, true, true, nada, nada, nada, true, nada},
        {"load list of origin CA, invoiced without seal", cargaSemLacreFaturada, true, true, nada, nada, nada, true, nada},
        {"load list, item with batches", dados("R", "", "CA", 1), nada, true, true, false, false, false, nada},
    };
    for (const CasoBotoes& c : casos) {
        SCOPED_TRACE(c.nome);
        const EstadoBotoesItem e = RegraRolagemItem(c.dados);
        // Comparing the optionals themselves also tells an untouched button from one switched off.
        EXPECT_EQ(e.painel, c.painel);
        EXPECT_EQ(e.adiciona, c.adiciona);
        EXPECT_EQ(e.altera, c.altera);
        EXPECT_EQ(e.exclui, c.exclui);
        EXPECT_EQ(e.cortes, c.cortes);
        EXPECT_EQ(e.grade, c.grade);
        EXPECT_EQ(e.calcular, c.calcular);
    }
}

TEST(CorItemGrade, CancelledCutAndBelowTheMinimum)
{
    // Prices arrive as text with a dot for thousands and a comma for decimals, so 1.210,4999 is
    // below 1.210,5000 by 0.0001. Cancelled and below the minimum are both red, and only abaixo
    // tells them apart. When compara is false, or the minimum cannot be read as a number, the
    // price does not change the colour.
    struct Caso {
        const char* nome;
        const char* rotulo;
        double quantidade, corte;
        bool compara;
        const char *minimo, *unitario;
        CorFonteItem fonte;
        bool abaixo;
    } const casos[] = {
        {"plain item", "", 5, 0, true, "10,0000", "12,0000", CorFonteItem::Preta, false},
        {"cancelled", "CANCELADO", 5, 0, false, "", "", CorFonteItem::Vermelha, false},
        {"cut to zero", "", 0, 5, false, "", "", CorFonteItem::Verde, false},
        {"zero without a cut", "", 0, 0, false, "", "", CorFonteItem::Preta, false},
        {"below the minimum", "", 5, 0, true, "1.210,5000", "1.210,4999", CorFonteItem::Vermelha, true},
        {"below, but the user may not release", "", 5, 0, false, "10,0000", "9,0000", CorFonteItem::Preta, false},
        {"equal to the minimum", "", 5, 0, true, "10,0000", "10,0000", CorFonteItem::Preta, false},
        {"a minimum that is no number", "", 5, 0, true, "n/d", "9,0000", CorFonteItem::Preta, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const CorLinhaItem cor = CorItemGrade(QString::fromLatin1(c.rotulo), c.quantidade, c.corte, c.compara, QString::fromUtf8(c.minimo),
                                              QString::fromUtf8(c.unitario));
        EXPECT_EQ(cor.fonte, c.fonte);
        EXPECT_EQ(cor.abaixoDoMinimo, c.abaixo);
    }
}

TEST(ItemPedidoRegras, MixRemainderValueAddedAndReinvoicedQuantities)
{
    // The items' factor units are rounded half to even before they are taken from the forecast.
    EXPECT_EQ(RestanteMixProduto(100, 80), 20);
    // 80.5 goes down to 80 and leaves 20, while 81.5 goes up to 82 and leaves 18. Rounding halves
    // up would leave 19 for the first.
    EXPECT_EQ(RestanteMixProduto(100, 80.5), 20);
    EXPECT_EQ(RestanteMixProduto(100, 81.5), 18);
    // Items beyond the forecast leave 0, not a negative remainder.
    EXPECT_EQ(RestanteMixProduto(100, 120), 0);
    // A new item adds its total; a changed one its difference, which may lower the order.
    EXPECT_DOUBLE_EQ(ValorAcrescidoAoPedido(true, 150.125, 0), 150.12);
    EXPECT_DOUBLE_EQ(ValorAcrescidoAoPedido(false, 150, 200), -50);
    // The difference of 100.375 becomes 100.38 and the 150.125 above becomes 150.12: both are ties
    // that go to the even cent. Eighths are exact in binary, so these really are ties.
    EXPECT_DOUBLE_EQ(ValorAcrescidoAoPedido(false, 200.375, 100), 100.38);
    // The last two fields are the expected results. A weighed item keeps its quantity as weight
    // and gets units by division, 25 / 2 = 12.5, expected as 12; with no gross weight the units
    // are 0. An item in units keeps its 4 units and gets a weight: 4 x 2.5 = 10 for a product
    // counted in P, otherwise 4 x 20 / 10 = 8 through the package count, or 0 when that count is
    // 0.
    struct Caso {
        const char* nome;
        const char* tipo;
        double quantidade, pesoBruto;
        const char* unidade;
        double embalagem, peso, expedido;
    } const casos[] = {
        {"weighed item: units from the gross weight", "P", 25, 2, "KG", 10, 25, 12},
        {"weighed item without gross weight", "P", 25, 0, "KG", 10, 25, 0},
        {"units of a product counted in P", "U", 4, 2.5, "P", 10, 10, 4},
        {"units of a packaged product", "U", 4, 20, "KG", 10, 8, 4},
        {"units without a package count", "U", 4, 20, "KG", 0, 0, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QuantidadesRefaturadas q =
            QuantidadesItemRefaturado(QString::fromLatin1(c.tipo), c.quantidade, c.pesoBruto, QString::fromLatin1(c.unidade), c.embalagem);
        EXPECT_DOUBLE_EQ(q.quantidadePeso, c.peso);
        EXPECT_DOUBLE_EQ(q.quantidadeExpedido, c.expedido);
    }
}

} // namespace
} // namespace kw
