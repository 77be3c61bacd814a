#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

#include <QStringList>

KW_NS_BEGIN
namespace boleto {

struct TkwCobranca;

// The 400-character layout that banks 341 and 653 share; the bank passed in gives the accepted code
// and the name in the messages.
bool GerarRemessaCNAB400Padrao(const TkwBancoBase& banco, TkwCobranca& ACobranca, QStringList& Remessa);
bool LerRetornoCNAB400Padrao(const TkwBancoBase& banco, TkwCobranca& ACobranca, const QStringList& Retorno);

}  // namespace boleto
KW_NS_END
