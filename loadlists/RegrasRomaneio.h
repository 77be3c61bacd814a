#pragma once
// The load lists' rules that need no screen: which orders of an add form its batch (an order of a
// Marchant agent travels on a load list of its own) and which loading order each order of the
// batch receives.
#include "loadlists/SqlRomaneio.h"

#include <QString>

#include <optional>
#include <vector>

KW_NS_BEGIN

// An order of the left grid as an add sees it.
struct PedidoLote {
    double sequencialPedido = 0;
    double codigoCliente = 0;
    double codigoEmpresa = 0;
    bool marchant = false;   // commission composition 'R' and QTDE_MARCHANT above 0
};

enum class ModoAdicao { Selecionados, Todos };

// What an add does with the orders it collected.
struct DecisaoLote {
    enum class Mensagem { Nenhuma, Erro, Informacao } mensagem = Mensagem::Nenhuma;
    QString texto;
    bool para = false;               // the add stops after the message
    std::vector<PedidoLote> lote;    // the orders to link, in grid order
};

// `pedidos`: the orders collected in grid order; `romaneioMostrado`: a load list is shown;
// `romaneioTemMarchant`: the shown load list holds a Marchant order; `atualMarchant`: the focused
// row (the first row when adding all) is a Marchant order; `atualComposicaoR`: its composition is
// 'R' (the screen with loading order tests the composition alone).
DecisaoLote DecideLote(Variante variante, ModoAdicao modo, const std::vector<PedidoLote>& pedidos, bool romaneioMostrado,
                       bool romaneioTemMarchant, bool atualMarchant, bool atualComposicaoR, int qtdeMarchantAtual);

// The loading orders of an add.
struct OrdensLote {
    // Per order of the batch, the loading order written with the link (none: left as it is).
    std::vector<std::optional<int>> ordens;
    // Afterwards the whole load list is numbered 1..n by its grid order.
    bool renumera = false;
};

// `existeRomaneio`: the load list was chosen among existing ones; `maiorOrdem`: its highest loading
// order before the add; `pedidosAntes`: its orders before the add; `vinculados`: the orders of the
// batch that will be linked.
OrdensLote OrdensDoLote(Variante variante, ModoAdicao modo, bool romaneioMostrado, bool existeRomaneio, int maiorOrdem,
                        int pedidosAntes, int vinculados);

KW_NS_END
