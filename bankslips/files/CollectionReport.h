#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwCobranca.h"

#include <QStringList>

KW_NS_BEGIN
namespace boleto {

// The plain-text report of a collection and its titles (TkwCobranca.Relatorio): a header of nine
// lines, then one block per title. Raises what a party's bank-name lookup raises.
QStringList GerarRelatorio(const TkwCobranca& ACobranca);

}  // namespace boleto
KW_NS_END
