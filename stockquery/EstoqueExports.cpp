// The entry export of libestoqueext: opens the stock query for sales, modally or modelessly.
// Compiled into that library alone.
#include "stockquery/AbreConsultaEstoque.h"

#define KW_EXPORT extern "C" __attribute__((visibility("default")))

// The first parameter is not used; the second is the modal flag.
KW_EXPORT void Ex_F_ConsultaEstoqueVendas(void* /*ignored*/, bool modal)
{
    kw::AbreConsultaEstoqueVendas(modal);
}
