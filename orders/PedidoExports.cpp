// The entry export of libpedidoext: opens the sales-order list, modally or modelessly. Compiled
// into that library alone (the stock-query library has an entry of its own).
#include "orders/AbreDigitacaoPedido.h"

#define KW_EXPORT extern "C" __attribute__((visibility("default")))

// The first parameter is not used; the second is the modal flag.
KW_EXPORT void Ex_F_DigitacaoPedido(void* /*ignored*/, bool modal)
{
    kw::AbreDigitacaoPedido(modal);
}
