/*
 * Creates the order form in F_DigitacaoPedido first, then hands that variable to ExibeTela.
 */
#include "orders/AbreDigitacaoPedido.h"

#include "orders/U_DigitacaoPedido.h"
#include "shell/ExibeTela.h"

KW_NS_BEGIN

void AbreDigitacaoPedido(bool modal)
{
    F_DigitacaoPedido = ui::Form::create<TF_DigitacaoPedido>();
    ExibeTela(F_DigitacaoPedido, modal);
}

KW_NS_END
