// The order screen's rules without widgets: what each state of an order lets the user do, whether
// the order may still be changed, the item buttons and the observation groups' width.
#include "orders/EstadoPedido.h"

#include <gtest/gtest.h>

namespace kw::testing {
namespace {

// Baseline for the tables below: the condition and the closed flag come from the caller, the
// situation is "Incompleto", and the other fields keep the defaults of EstadoPedido. A test then
// sets the one flag its row is about, so a different result can be traced to that flag.
EstadoPedido pedido(const char* condicao, bool fechado = false)
{
    EstadoPedido p;
    p.condicao = QString::fromLatin1(condicao);
    p.fechado = fechado;
    p.situacaoPed = QStringLiteral("Incompleto");
    return p;
}

// One row of StateTable: an order and the screen state RegrasEstadoTela must derive from it. The
// unnamed namespace keeps this type apart from the different CasoEstado in order_screen_test.cpp.
struct CasoEstado {
    const char* nome;
    EstadoPedido pedido;
    bool editavel;
    // An empty optional equals only another empty one, so std::nullopt in a row demands that the
    // rules give no caption at all; an empty string would fail.
    std::optional<QString> legenda;
    bool habilitaEntrada;
    bool bloqueiaEntrada;
    // Three outcomes are told apart: true, false and no value. An open order expects no value,
    // which does not compare equal to false.
    std::optional<bool> botaoFechar;
    bool somenteDataEntrega;
    bool exibeMensagem;
};

TEST(EstadoPedido, StateTable)
{
    const QString fechar = QStringLiteral("&Fechar"), reabrir = QStringLiteral("&Reabrir");
    // Still "ABERTO" and not closed, yet the flag alone locks the entry. Unlike the invoiced rows,
    // this one expects botaoFechar to be true.
    auto refaturado = pedido("ABERTO");
    refaturado.refaturado = true;
    // Differs from the plain cancelled row only by the network flag, and the expected result
    // differs only in botaoFechar, which turns from false to true.
    auto cancelRede = pedido("CANCELADO", true);
    cancelRede.distribuicaoRede = true;
    auto deOutro = pedido("ABERTO");
    deOutro.geradoDeOutroPedido = true;
    // Being invoiced wins over being generated from another order: the expected values are those
    // of the plain invoiced row, without the delivery-date exception that the open order deOutro
    // gets.
    auto deOutroFaturado = pedido("FATURADO", true);
    deOutroFaturado.geradoDeOutroPedido = true;
    auto transferencia = pedido("ABERTO");
    transferencia.geradoPorTransferencia = true;
    auto bloqueadoSefaz = pedido("ABERTO");
    bloqueadoSefaz.situacaoPed = QStringLiteral("Incompleto");  // SITUACAO_SINTEGRA 'N' keeps it open
    // The entry stays locked as for any invoiced order in the table; the correctable denied
    // invoice changes exibeMensagem to true and turns on corrigeObservacao, checked at the end of
    // the loop.
    auto denegada = pedido("FATURADO", true);
    denegada.notaDenegadaCorrigivel = true;
    const CasoEstado casos[] = {
        // nome, pedido, editável, legenda, habilita, bloqueia, botão fechar, só data, pergunta
        {"open", pedido("ABERTO"), true, fechar, true, false, std::nullopt, false, true},
        {"open with a load list", pedido("EXPEDIDO"), true, fechar, true, false, std::nullopt, false, true},
        {"taxpayer-blocked (still open)", bloqueadoSefaz, true, fechar, true, false, std::nullopt, false, true},
        {"closed", pedido("ABERTO", true), false, reabrir, false, true, true, false, false},
        {"invoiced", pedido("FATURADO", true), false, reabrir, false, true, false, false, false},
        {"invoiced, never closed", pedido("FATURADO"), false, std::nullopt, false, true, false, false, false},
        {"re-invoiced", refaturado, false, std::nullopt, false, true, true, false, false},
        {"cancelled", pedido("CANCELADO", true), false, reabrir, false, true, false, false, false},
        {"cancelled by the network distribution", cancelRede, false, reabrir, false, true, true, false, false},
        {"generated from another order", deOutro, true, fechar, false, false, false, true, true},
        {"generated from another order, invoiced", deOutroFaturado, false, reabrir, false, true, false, false, false},
        {"made by a transfer order", transferencia, false, std::nullopt, false, true, false, false, false},
        {"invoice denied: the observation can be corrected", denegada, false, reabrir, false, true, false, false, true},
    };
    for (const CasoEstado& c : casos) {
        SCOPED_TRACE(c.nome);
        const EstadoTela t = RegrasEstadoTela(c.pedido);
        EXPECT_EQ(t.editavel, c.editavel);
        EXPECT_EQ(t.legendaFechar, c.legenda);
        EXPECT_EQ(t.habilitaEntrada, c.habilitaEntrada);
        EXPECT_EQ(t.bloqueiaEntrada, c.bloqueiaEntrada);
        EXPECT_EQ(t.botaoFechar, c.botaoFechar);
        EXPECT_EQ(t.somenteDataEntrega, c.somenteDataEntrega);
        EXPECT_EQ(t.exibeMensagem, c.exibeMensagem);
        // The table has no column for this value: it must equal the flag of the input order, so it
        // is true in the denied-invoice row and false in the others.
        EXPECT_EQ(t.corrigeObservacao, c.pedido.notaDenegadaCorrigivel);
    }
}

// Both buttons of the re-invoicing panel follow the order's state together, and only when the
// returns side handed its bulletin over.
TEST(EstadoPedido, ReinvoicingPanel)
{
    struct Caso { const char* nome; EstadoPedido p; bool boletim; bool painel; };
    auto deOutro = pedido("ABERTO");
    deOutro.geradoDeOutroPedido = true;
    auto transferencia = pedido("ABERTO");
    transferencia.geradoPorTransferencia = true;
    // The bulletin is handed over in each row but the second. The later rows therefore get their
    // false from the state of the order and not from a lacking bulletin.
    const Caso casos[] = {
        {"open, bulletin handed over", pedido("ABERTO"), true, true},
        {"open, no bulletin", pedido("ABERTO"), false, false},
        {"closed (the load list closes it)", pedido("ABERTO", true), true, false},
        {"invoiced", pedido("FATURADO"), true, false},
        {"cancelled", pedido("CANCELADO"), true, false},
        {"generated from another order", deOutro, true, false},
        {"made by a transfer order", transferencia, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The table is const, so the bulletin flag is set on a copy of the row's order.
        EstadoPedido p = c.p;
        p.boletimRecebido = c.boletim;
        EXPECT_EQ(RegrasEstadoTela(p).painelRefaturamento, c.painel);
    }
}

TEST(EstadoPedido, SectionAndPriceTableOfAnOpenOrder)
{
    struct Caso { const char* nome; bool inserindo, temItens, secao, tabela; };
    // The two results are independent. The section follows inserindo and the price table follows
    // the absence of items, so the four combinations cover both rules.
    const Caso casos[] = {
        {"new order without items", true, false, true, true},
        {"new order with items: the price table is fixed", true, true, true, false},
        {"existing order without items", false, false, false, true},
        {"existing order with items", false, true, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto p = pedido("ABERTO");
        p.inserindo = c.inserindo;
        p.temItens = c.temItens;
        const EstadoTela t = RegrasEstadoTela(p);
        EXPECT_EQ(t.secaoHabilitada, c.secao);
        EXPECT_EQ(t.tabelaHabilitada, c.tabela);
    }
    auto rede = pedido("ABERTO");
    rede.distribuicaoRede = true;
    EXPECT_TRUE(RegrasEstadoTela(rede).distribuicaoEditavel);
    // The same order is closed and evaluated again, so the closed flag is the only difference
    // between the two results.
    rede.fechado = true;
    EXPECT_FALSE(RegrasEstadoTela(rede).distribuicaoEditavel);
}

TEST(EstadoPedido, MayTheOrderStillBeChanged)
{
    struct Caso { const char* nome; EstadoPedido p; bool distribuidos; bool pode; };
    // The state table keeps an "EXPEDIDO" order editable; here the seal number is what forbids the
    // change.
    auto lacre = pedido("EXPEDIDO");
    lacre.comLacre = true;
    // The condition stays "ABERTO" while the situation says "Faturado": either of the two is
    // enough to refuse the change, and the row with condition "FATURADO" covers the other.
    auto faturadoSituacao = pedido("ABERTO");
    faturadoSituacao.situacaoPed = QStringLiteral("Faturado");
    auto refaturado = pedido("ABERTO");
    refaturado.refaturado = true;
    auto deOutro = pedido("ABERTO");
    deOutro.geradoDeOutroPedido = true;
    auto transferencia = pedido("ABERTO");
    transferencia.geradoPorTransferencia = true;
    const Caso casos[] = {
        {"open", pedido("ABERTO"), false, true},
        {"open with a seal number", lacre, false, false},
        {"closed", pedido("ABERTO", true), false, false},
        {"situation Faturado", faturadoSituacao, false, false},
        {"condition FATURADO", pedido("FATURADO"), false, false},
        {"re-invoiced", refaturado, false, false},
        {"cancelled", pedido("CANCELADO"), false, false},
        {"cancelled with distributed orders", pedido("CANCELADO"), true, true},
        {"generated from another order", deOutro, false, false},
        {"made by a transfer order", transferencia, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(PodeAlterarPedido(c.p, c.distribuidos), c.pode);
    }
}

TEST(EstadoPedido, ItemButtons)
{
    struct Caso {
        const char* nome;
        DadosBotoesItens d;
        bool adiciona, altera, exclui, alteraMuda;
    };
    // The trailing defaults let a row name only what it is about; a row that changes the situation
    // must also spell out refaturado, which stands before it.
    const auto dados = [](const char* forma, const char* condicao, bool lacre, double modo, double expedido, bool refaturado = false,
                          const char* situacao = "Aprovado") {
        DadosBotoesItens d;
        d.formaFaturamento = QString::fromLatin1(forma);
        d.condicao = QString::fromLatin1(condicao);
        d.comLacre = lacre;
        d.modoEmbarque = modo;
        d.expedidoItem = expedido;
        d.refaturado = refaturado;
        d.situacaoPed = QString::fromLatin1(situacao);
        return d;
    };
    // With form "M" a shipped quantity, 2 in the second row, takes away the deletion alone. With
    // form "R" the seal blocks the buttons unless modoEmbarque is 1, and an invoiced situation or
    // condition blocks them even then or without a seal.
    const Caso casos[] = {
        {"open order", dados("M", "ABERTO", false, 0, 0), true, true, true, true},
        {"item with lots cannot be deleted", dados("M", "ABERTO", false, 0, 2), true, true, false, true},
        {"invoiced order", dados("M", "FATURADO", false, 0, 0), false, false, false, false},
        {"re-invoiced order", dados("M", "ABERTO", false, 0, 0, true), false, false, false, false},
        {"R: no seal number", dados("R", "ABERTO", false, 0, 0), true, true, true, true},
        {"R: sealed load list", dados("R", "EXPEDIDO", true, 0, 0), false, false, false, false},
        {"R: sealed but shipped by boxes", dados("R", "EXPEDIDO", true, 1, 0), true, true, true, true},
        {"R: sealed, by boxes, invoiced situation", dados("R", "EXPEDIDO", true, 1, 0, false, "Faturado"), false, false, false, false},
        {"R: no seal, invoiced condition", dados("R", "FATURADO", false, 0, 0), false, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const BotoesItens b = RegraBotoesItens(c.d);
        EXPECT_EQ(b.adiciona, c.adiciona);
        EXPECT_EQ(b.exclui, c.exclui);
        EXPECT_EQ(b.alteraMuda, c.alteraMuda);
        // The altera column counts only when the rule says that button is to change. In rows
        // expecting alteraMuda to be false, the value of altera is not compared.
        if (b.alteraMuda) {
            EXPECT_EQ(b.altera, c.altera);
        }
    }
}

TEST(EstadoPedido, ObservationGroupWidth)
{
    struct Caso { int corpo, faturamento, largura; };
    // The expected widths are the 730 pixels shared by two groups plus one for each flag, with the
    // fraction dropped: 730 / 2 = 365, 730 / 3 = 243 and 730 / 4 = 182.
    const Caso casos[] = {{0, 0, 365}, {1, 0, 243}, {0, 1, 243}, {1, 1, 182}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.corpo << "/" << c.faturamento);
        EXPECT_EQ(LarguraGrupoObservacao(730, c.corpo, c.faturamento), c.largura);
    }
}

} // namespace
} // namespace kw::testing
