// Routines of the order screen that belong to areas not built yet. Each does nothing (or finds
// nothing), so the screen runs without that area: no credit panel, no header defaults. The unit
// that builds an area moves its routines from here to its own file
// (U_DigitacaoPedidoDetalhe_<Area>.cpp).
#include "orders/U_DigitacaoPedidoDetalhe.h"

KW_NS_BEGIN


KW_NS_END
