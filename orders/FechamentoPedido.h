#pragma once
// The rules of closing and reopening an order that need no widget: the minimum value for the payment
// species, the customer's purchase-order number, the refusals of a reopening and the caption of the
// close button.
#include "platform/common/Namespace.h"

#include <QString>

#include <optional>

KW_NS_BEGIN

inline constexpr const char* kLegendaFechar = "&Fechar";
inline constexpr const char* kLegendaReabrir = "&Reabrir";

// The order against the agent's minimum for its payment species.
struct DadosPedidoMinimo {
    int especiePagamentoCliente = 0;  // the customer's own species allowed for the condition
    int itensExpedidosSemQuantidade = 0;
    bool temMinimo = false;           // the agent has terms for the species
    bool temItens = false;
    double minimo = 0;                // PEDIDO_MINIMO of the agent's terms
    double total = 0;                 // VALOR_TOTAL_GERAL_PEDIDO of the items
    bool gravandoOuFechando = false;  // GravandoPedido or FechandoPedido
    bool saindo = false;              // sair
};

enum class DecisaoPedidoMinimo {
    NadaAFazer,         // the check does not apply
    Recusa,             // message and abort
    PerguntaAoSair,     // the screen is being left: go on typing, or delete the items and leave
    Aceita,             // the order passes (saved when edited and the screen stays)
};

DecisaoPedidoMinimo RegraPedidoMinimo(const DadosPedidoMinimo& d);

// "O Valor do pedido está abaixo do valor mínimo ( 1.234,50 ) para a Espécie Pagamento ( 7 )!"
QString MensagemPedidoMinimo(double minimo, const QString& idEspecieCobranca);

// The customer demands its purchase-order number and the order has items: empty and "S/N" are missing.
bool FaltaPedidoCliente(int exigeInfPedidoCompraXML, bool temItens, const QString& pedidoCliente);

// What a reopening finds of the order.
struct DadosReabertura {
    bool permiteReabrir = false;         // PERMITE_REABRIR_PEDIDO of the user is 1
    bool especieCartao = false;          // the payment species is of type "CT"
    bool preAutorizacaoEnviada = false;  // CARTAO_SITUACAO is set
    bool deTransferencia = false;        // a transfer order produced it
    bool romaneioLacrado = false;        // its load list has vehicle plate and seal
    QString numeroPedido;
};

struct RecusaReabertura {
    QString mensagem;
    bool erro = false;  // an error box (else a warning)
};

// The first refusal of a reopening, nothing when the order may be reopened.
std::optional<RecusaReabertura> RegraReabertura(const DadosReabertura& d);

// The close button's caption for the order's FECHADO.
QString LegendaBotaoFechar(bool fechado);

KW_NS_END
