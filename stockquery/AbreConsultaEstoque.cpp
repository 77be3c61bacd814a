/*
 * Creates a new stock query screen on each call, owned by the application object, and stores it in
 * the global variable before ExibeTela shows it.
 */
#include "stockquery/AbreConsultaEstoque.h"

#include "shell/ExibeTela.h"
#include "shell/LibraryApplication.h"
#include "stockquery/U_ConsultaEstoqueVendas.h"

KW_NS_BEGIN

void AbreConsultaEstoqueVendas(bool modal)
{
    F_ConsultaEstoqueVendas = ui::Form::create<TF_ConsultaEstoqueVendas>(Application());
    ExibeTela(F_ConsultaEstoqueVendas, modal);
}

KW_NS_END
