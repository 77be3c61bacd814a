#pragma once
// Numbers shown through the ERP's display-format patterns, with the workstation's separators
// (decimal ",", thousands "."):
//   0  digit, shown even when it is a leading or trailing zero
//   #  digit, shown only when significant
//   .  position of the decimal point (the first one counts); left out when no decimal follows
//   ,  anywhere in a section: group the integer digits by thousands
//   "x" 'x'  quoted literal text; any other character is literal as well
//   ;  separates the sections: positive;negative;zero. A negative value formatted with the
//      first section gets a leading minus; with its own section it shows as written there.
// A value that rounds to zero at the section's decimals counts as zero (no "-0").
#include "platform/common/Namespace.h"

#include <QString>

KW_NS_BEGIN
namespace text {

// Throws ConvertError for an exponent pattern ("E+00"), which no screen uses.
QString formatFloat(const QString& pattern, double value);

// Fixed notation with exactly `decimals` decimals and no thousands separators ("-1234,50").
QString formatFloatFixed(double value, int decimals);

} // namespace text
KW_NS_END
