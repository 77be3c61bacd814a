#include "framework/C_PesquisaGlobalXE.h"

KW_NS_BEGIN

TF_PesquisaGlobalXE* F_PesquisaGlobalXE = nullptr;

KW_NS_END
