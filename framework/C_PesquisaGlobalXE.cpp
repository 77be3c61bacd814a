#include "framework/C_PesquisaGlobalXE.h"

KW_NS_BEGIN

QPointer<TF_PesquisaGlobalXE> F_PesquisaGlobalXE;

KW_NS_END
