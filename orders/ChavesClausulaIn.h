#pragma once
// Keys of the IN-list table (KORVO.CLAUSULA_IN) that the order screens fill. The list keeps its
// listed orders under one key for as long as it shows them (its item level, the print and the load
// lists read it), so the order screen's lists of regions use a key of their own.
#include "platform/common/Namespace.h"

KW_NS_BEGIN

inline constexpr int kChavePedidosDaLista = 2;     // SEQUENCIAL_PEDIDO of every listed order
inline constexpr int kChaveRegioesDoAgente = 20;   // SEQUENCIAL_REGIAO_VENDA of the order's agent

KW_NS_END
