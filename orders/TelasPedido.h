#pragma once
// The screens the order list opens and the order checks before saving, registered by the units
// that define them (order screen, load lists). A button whose screen is not
// registered stays disabled.
#include "platform/common/Namespace.h"

#include <functional>

KW_NS_BEGIN

class TF_DigitacaoPedido;

struct TelasPedido {
    using Abre = std::function<void(TF_DigitacaoPedido& lista)>;
    Abre novoPedido;    // B_Novo
    Abre alteraPedido;  // B_Altera: the focused order
    Abre carregamento;  // B_Carregamento
    // The checks before an order is saved (run by MainTableBeforePost; a refusal raises).
    Abre verificaGravacao;
    // The order screen's steps after the order is posted (run by MainTableAfterPost; a refusal
    // raises and stops the save).
    Abre aposGravacao;
};

TelasPedido& TelasDoPedido();

KW_NS_END
