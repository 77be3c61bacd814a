/*
 * Defines the form variable that the header declares as extern.
 */
#include "stockquery/U_ConsultaPedidosDetalheCliente.h"

KW_NS_BEGIN

ui::FormVariable<TF_ConsultaPedidosDetalheCliente> F_ConsultaPedidosDetalheCliente;

KW_NS_END
