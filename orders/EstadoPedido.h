#pragma once
// The rules of the order screen that need no widget: what the screen lets the user do with an order
// in a given state, whether the order may still be changed, which item buttons are enabled and how
// wide the observation groups are.
#include "platform/common/Namespace.h"

#include <QString>

#include <optional>

KW_NS_BEGIN

// The order as the screen sees it.
struct EstadoPedido {
    bool fechado = false;            // FECHADO = 1
    QString condicao;                // CONDICAO_PEDIDO: ABERTO, EXPEDIDO, FATURADO, CANCELADO
    QString situacaoPed;             // SITUACAO_PED
    bool refaturado = false;         // PEDIDO_REFATURADO = 1
    bool geradoDeOutroPedido = false;  // SEQUENCIAL_PEDIDO_ORIGEM is set
    bool distribuicaoRede = false;   // DISTRIBUICAO_REDE = 1
    bool inserindo = false;          // a new order
    bool temItens = false;
    bool comLacre = false;           // NUMERO_LACRE is set
    bool notaDenegadaCorrigivel = false;  // an output invoice whose electronic invoice is in situation 'D'
    bool geradoPorTransferencia = false;  // made by a transfer order: view only
    bool boletimRecebido = false;    // the list came from a returns bulletin (origin "BO") with its bulletin
};

// What AtualizaEstadoTela makes of the screen.
struct EstadoTela {
    bool editavel = false;           // the order may be edited
    std::optional<QString> legendaFechar;  // caption of the close button, when it changes
    bool habilitaEntrada = false;    // every data-entry control enabled (an order of its own)
    bool bloqueiaEntrada = false;    // every data-entry control disabled
    bool navegaItens = false;        // the item grid and the payment history stay usable
    std::optional<bool> botaoFechar; // the close button's enabled state, when it changes
    bool secaoHabilitada = false;    // section field (only while inserting)
    bool tabelaHabilitada = false;   // price-table field (only while the order has no items)
    bool distribuicaoEditavel = false;  // the quantity columns of the network distribution
    bool exibeMensagem = true;       // the base form's unsaved-changes question
    bool corrigeObservacao = false;  // only the order observation and the save stay usable
    bool somenteDataEntrega = false; // an order generated from another one: only the delivery date
    bool painelRefaturamento = false; // both buttons of the re-invoicing panel (bulletin products, composition)
};

EstadoTela RegrasEstadoTela(const EstadoPedido& pedido);

// Whether the order may still be changed; possuiDistribuidos: orders were generated from it by the
// network distribution.
bool PodeAlterarPedido(const EstadoPedido& pedido, bool possuiDistribuidos);

// The item buttons when the configuration computes invoices by "METODO_C" (otherwise they stay).
struct BotoesItens {
    bool adiciona = false;
    bool altera = false;
    bool exclui = false;
    bool alteraMuda = true;  // false: the change button keeps its state
};
struct DadosBotoesItens {
    QString formaFaturamento;  // configuration forma_faturamento
    QString condicao;          // CONDICAO_PEDIDO
    bool refaturado = false;
    bool comLacre = false;
    double modoEmbarque = 0;   // MODO_EMBARQUE
    QString situacaoPed;
    double expedidoItem = 0;   // EXPEDIDO of the current item (its lots)
};
BotoesItens RegraBotoesItens(const DadosBotoesItens& dados);

// Width of each observation group: the panel's width divided by the shown groups' share.
int LarguraGrupoObservacao(int larguraPainel, int exibirCorpo, int exibirFaturamento);

KW_NS_END
