#pragma once
// What the stock-query library's entry does: creates a new stock query screen into
// F_ConsultaEstoqueVendas and shows it, modally after the server-clock check (the screen is freed
// afterwards) or modelessly (the screen stays alive and the variable holds the newest one).
#include "platform/common/Namespace.h"

KW_NS_BEGIN

void AbreConsultaEstoqueVendas(bool modal);

KW_NS_END
