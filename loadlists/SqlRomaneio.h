#pragma once
// The statements of the load-list screens over orders: the four templates of the left grid (by
// sales region or team, with or without the delivery-date filter) and the load list's own orders.
// Both screens share the shape; the screen with loading order differs in the situations it lists,
// the order value, the Marchant count, the joins and the order of the load list (see Variante).
#include "platform/common/Namespace.h"

#include <QString>

KW_NS_BEGIN

enum class Variante {
    Simples,        // the load-list screen
    Carregamento,   // the load-list screen with loading order
};

enum class Agrupamento { Regiao, Equipe };

// The text of a left-grid template. With the delivery filter the emission date is always limited to
// the order list's period and the delivery dates to :DATA_INICIAL_FILTRO .. :DATA_FINAL_FILTRO;
// without it the period applies when :FILTRAR_DATA is 1. Only the simple screen's templates without
// the delivery filter carry the marker line "/*FILTRO_PEDIDOS*/".
QString SqlPedidosDisponiveis(Variante variante, Agrupamento agrupamento, bool filtroEntrega);

// The orders of the load list :ROMANEIO of the company :CODIGO_EMPRESA, in truck order, with their
// rank POSICAO, the production-batch rows QDTE_EXPEDIDO (of the whole load list on the simple screen,
// of the order itself on the other), the count QUANTIDADE_REGISTROS and the Marchant orders MARCHANT.
QString SqlPedidosRomaneio(Variante variante);

// The program-number comment of a variant's statements.
QString TagPrograma(Variante variante);

KW_NS_END
