#pragma once
#include "platform/common/Namespace.h"

#include <QDate>

KW_NS_BEGIN
namespace boleto {

// Today's date for the rules that read the clock (bank 237's correspondent 422 uses the year).
QDate Hoje();

// Tests fix the date for their scope.
class FixedClock {
public:
    explicit FixedClock(QDate today);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

}  // namespace boleto
KW_NS_END
