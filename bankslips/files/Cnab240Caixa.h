#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

#include <QStringList>

KW_NS_BEGIN
namespace boleto {

struct TkwCobranca;

// Bank 104's 240-character layout: file header, one lot (header, segments P and Q per title in a
// remittance, T and U in a return, trailer) and file trailer.
bool GerarRemessaCNAB240(const TkwBancoBase& banco, TkwCobranca& ACobranca, QStringList& Remessa);
bool LerRetornoCNAB240(const TkwBancoBase& banco, TkwCobranca& ACobranca, const QStringList& Retorno);

}  // namespace boleto
KW_NS_END
