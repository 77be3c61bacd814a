#pragma once
// What the library's order entry does: creates a new order list into F_DigitacaoPedido and shows
// it, modally after the server-clock check (the list is freed and the variable cleared afterwards)
// or modelessly (the list stays alive and the variable holds the newest one).
#include "platform/common/Namespace.h"

KW_NS_BEGIN

void AbreDigitacaoPedido(bool modal);

KW_NS_END
