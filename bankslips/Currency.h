#pragma once
#include "platform/common/Namespace.h"

#include <QtGlobal>

#include <compare>

KW_NS_BEGIN
namespace boleto {

// An amount of money as a whole number of ten-thousandths (four decimal places), never a binary
// floating-point value.
struct Currency {
    qint64 raw = 0;

    static constexpr Currency fromRaw(qint64 tenThousandths) { return Currency{tenThousandths}; }
    static constexpr Currency fromCents(qint64 cents) { return Currency{cents * 100}; }

    // Whole cents, the half cent rounded away from zero.
    constexpr qint64 roundedCents() const { return raw >= 0 ? (raw + 50) / 100 : -((-raw + 50) / 100); }

    friend constexpr auto operator<=>(Currency, Currency) = default;
    friend constexpr Currency operator+(Currency a, Currency b) { return Currency{a.raw + b.raw}; }
    friend constexpr Currency operator-(Currency a, Currency b) { return Currency{a.raw - b.raw}; }
};

}  // namespace boleto
KW_NS_END
