#pragma once
#include "platform/common/Namespace.h"

#include <QDateTime>
#include <QString>

KW_NS_BEGIN
namespace boleto {

// The four-digit due-date factor of the bar code: days since 7 October 1997, restarted at 1000
// after 9999 (21 February 2025 is 9999, 22 February 2025 is 1000, and so every 9000 days). A date
// before the base (the zero date included) keeps the last four characters of its day count.
QString FatorVencimento(const QDateTime& vencimento);

}  // namespace boleto
KW_NS_END
