#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

#include <QDate>

KW_NS_BEGIN
namespace boleto {

// The rules of bank 399 (refuses collection files).
class TkwBanco399 : public TkwBancoBase {
public:
    TkwBanco399() : TkwBancoBase(QStringLiteral("399")) {}
    KW_REGRAS_BANCO
    // The date as day of the year (three digits) followed by the last digit of the year: the
    // four-digit form the non-registered free field expects in the title's DataJuliana.
    int DataJuliano(const QDate& DT) const;
};

}  // namespace boleto
KW_NS_END
