/*
 * Gives bank 246 its own name over bank 212's rules.
 */
#include "bankslips/banks/TkwBanco246.h"

KW_NS_BEGIN
namespace boleto {

QString TkwBanco246::GetNomeBanco() const { return QStringLiteral("ABC do Brasil"); }

}  // namespace boleto
KW_NS_END
