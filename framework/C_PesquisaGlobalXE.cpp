/*
 * Defines the form variable; the class itself lives in its header.
 */
#include "framework/C_PesquisaGlobalXE.h"

KW_NS_BEGIN

ui::FormVariable<TF_PesquisaGlobalXE> F_PesquisaGlobalXE;

KW_NS_END
