/*
 * Holds the one shared set of screen callbacks, empty until registered.
 */
#include "orders/TelasPedido.h"

KW_NS_BEGIN

TelasPedido& TelasDoPedido()
{
    static TelasPedido telas;
    return telas;
}

KW_NS_END
