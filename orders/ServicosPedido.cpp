/*
 * Creates the one shared service registry on first call, initially empty.
 */
#include "orders/ServicosPedido.h"

KW_NS_BEGIN

ServicosPedido& ServicosDoPedido()
{
    static ServicosPedido servicos;
    return servicos;
}

KW_NS_END
