#pragma once
// The decimal digits of a number as the ERP's display formats show it: the value is first taken
// to the 15 significant digits a double carries, then rounded half away from zero at the wanted
// number of decimals. So 1.005 shows as "1,01" although its binary value lies just below.
#include "platform/common/Namespace.h"

#include <string>

KW_NS_BEGIN
namespace text {

struct DecimalDigits {
    std::string integer;   // no leading zeros; empty when the integer part is zero
    std::string fraction;  // exactly `decimals` digits
    bool negative = false;
    bool isZero() const;
};

// value must be finite; decimals >= 0.
DecimalDigits roundedDigits(double value, int decimals);

} // namespace text
KW_NS_END
