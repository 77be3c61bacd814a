// Which orders an add links and which loading order each receives, as tables of cases.
#include "loadlists/RegrasRomaneio.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

using kw::testing::U;

// Numbers run on from 10, ordinary orders first and Marchant ones after them, so lote(2, 1) holds
// 10 and 11 as ordinary and 12 as Marchant. The numbers in the expected texts and lots below
// depend on this order.
std::vector<PedidoLote> lote(int comuns, int marchant)
{
    std::vector<PedidoLote> pedidos;
    double n = 10;
    for (int i = 0; i < comuns; ++i)
        pedidos.push_back({n++, 1, 1, false});
    for (int i = 0; i < marchant; ++i)
        pedidos.push_back({n++, 1, 1, true});
    return pedidos;
}

// Reduces a lot to its order numbers in sequence, so that a case can state the expected lot as
// plain numbers; the other fields of the orders are not compared.
std::vector<double> numeros(const std::vector<PedidoLote>& pedidos)
{
    std::vector<double> r;
    for (const PedidoLote& p : pedidos)
        r.push_back(p.sequencialPedido);
    return r;
}

using M = DecisaoLote::Mensagem;

TEST(DecideLote, MarchantOrdersTravelAlone)
{
    // The texts are compared whole, blanks included: this one has a blank before its exclamation
    // mark, the next one has none.
    const QString umPorMarchant = U(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ");
    const QString deixados = U(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os pedidos: 12, "
                               "não serão incluidos no romaneio!");
    // The rows fill these members by position, so a member moved or inserted here shifts the
    // meaning of the whole table. Where `para` is true the expected lot is left empty and is not
    // looked at.
    struct Case {
        const char* name;
        Variante variante;
        ModoAdicao modo;
        int comuns, marchant;
        bool mostrado, romaneioTemMarchant, atualMarchant, atualR;
        int qtdeMarchantAtual;
        M mensagem;
        QString texto;
        bool para;
        std::vector<double> lote;
    };
    const Variante S = Variante::Simples, C = Variante::Carregamento;
    const ModoAdicao Sel = ModoAdicao::Selecionados, Todos = ModoAdicao::Todos;
    const Case cases[] = {
        {"ordinary orders", S, Sel, 2, 0, false, false, false, false, 0, M::Nenhuma, {}, false, {10, 11}},
        {"two Marchant orders alone", S, Sel, 0, 2, false, false, true, true, 2, M::Erro, umPorMarchant, true, {}},
        {"one Marchant order alone", S, Sel, 0, 1, false, false, true, true, 1, M::Nenhuma, {}, false, {10}},
        {"Marchant with ordinary: left out", S, Sel, 2, 1, false, false, false, false, 0, M::Informacao, deixados, false, {10, 11}},
        {"shown list holding a Marchant order", S, Sel, 2, 0, true, true, false, false, 0, M::Informacao,
         U("O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! "), true, {}},
        {"shown list, focused Marchant order with others", S, Sel, 2, 1, true, false, true, true, 1, M::Informacao, deixados, false, {10, 11}},
        {"shown list, focused Marchant order alone", S, Sel, 0, 1, true, false, true, true, 1, M::Informacao,
         U(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os pedidos: 10, não serão incluidos no romaneio!"), true, {}},
        {"shown list, unfocused Marchant order left out silently", S, Sel, 2, 1, true, false, false, false, 0, M::Nenhuma, {}, false, {10, 11}},
        {"loading order: one Marchant with others", C, Sel, 2, 1, false, false, false, true, 1, M::Erro, umPorMarchant, true, {}},
        {"loading order: one Marchant alone", C, Sel, 0, 1, false, false, true, true, 1, M::Nenhuma, {}, false, {10}},
        {"loading order: shown Marchant list, focused 'R'", C, Sel, 1, 0, true, true, false, true, 0, M::Informacao,
         U("O Romaneio já possui um represente Marchant. Crie um novo Romaneio!! "), true, {}},
        {"loading order, all: focused row counts two Marchant", C, Todos, 3, 0, false, false, false, false, 2, M::Erro, umPorMarchant, true, {}},
        {"loading order, all: every row goes", C, Todos, 3, 0, false, false, false, false, 1, M::Nenhuma, {}, false, {10, 11, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecisaoLote d = DecideLote(c.variante, c.modo, lote(c.comuns, c.marchant), c.mostrado, c.romaneioTemMarchant, c.atualMarchant,
                                         c.atualR, c.qtdeMarchantAtual);
        EXPECT_EQ(d.mensagem, c.mensagem);
        EXPECT_EQ(d.texto, c.texto);
        EXPECT_EQ(d.para, c.para);
        // The lot is compared just for decisions that go on; after a stop the message and the flag
        // are the whole result.
        if (!c.para) {
            EXPECT_EQ(numeros(d.lote), c.lote);
        }
    }
}

TEST(OrdensDoLote, LoadingOrdersOfAnAdd)
{
    using O = std::optional<int>;
    // An empty optional in `ordens` is an order without a number yet, and `renumera` says that the
    // list is numbered afterwards. `maior` and `antes` differ in some rows, so a result built on
    // the wrong one shows up.
    struct Case {
        const char* name;
        Variante variante;
        ModoAdicao modo;
        bool mostrado, existe;
        int maior, antes, n;
        std::vector<O> ordens;
        bool renumera;
    };
    const Variante S = Variante::Simples, C = Variante::Carregamento;
    const ModoAdicao Sel = ModoAdicao::Selecionados, Todos = ModoAdicao::Todos;
    const Case cases[] = {
        {"new list: numbered afterwards by the grid", S, Sel, false, false, 0, 0, 3, {O(), O(), O()}, true},
        {"chosen list: after its highest", S, Sel, false, true, 7, 3, 3, {8, 9, 10}, false},
        {"shown list made here: numbered again", S, Sel, true, false, 2, 2, 3, {O(), O(), O()}, true},
        {"shown chosen list: after its highest", S, Sel, true, true, 4, 4, 2, {5, 6}, false},
        {"all onto a new list", S, Todos, false, false, 0, 0, 2, {O(), O()}, true},
        {"all onto a chosen list: after its highest", S, Todos, false, true, 5, 5, 2, {6, 7}, false},
        {"all onto a shown list: after its highest", S, Todos, true, false, 3, 3, 2, {4, 5}, false},
        {"loading order, chosen list: one order for the batch", C, Sel, false, true, 4, 4, 3, {7, 7, 7}, false},
        {"loading order, new list: numbered afterwards", C, Sel, false, false, 0, 0, 3, {3, 3, 3}, true},
        {"loading order, shown list made here: its size", C, Sel, true, false, 2, 2, 3, {5, 5, 5}, false},
        {"loading order, shown chosen list", C, Sel, true, true, 6, 3, 2, {8, 8}, false},
        {"loading order, all onto a shown list: one by one", C, Todos, true, true, 6, 3, 3, {7, 8, 9}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OrdensLote r = OrdensDoLote(c.variante, c.modo, c.mostrado, c.existe, c.maior, c.antes, c.n);
        // Compared as optionals, so a missing number and a 0 count as different results.
        EXPECT_EQ(r.ordens, c.ordens);
        EXPECT_EQ(r.renumera, c.renumera);
    }
}

} // namespace
} // namespace kw
