/*
 * Takes the digits from snprintf's scientific notation and rounds them as text, so the second
 * rounding sees decimal digits and not the binary value. roundedDigits keeps a digit string and
 * pointPos, the number of digits before the decimal point. roundDigits shortens the string and may
 * move the point, after which the digits are split into integer and fraction.
 */
#include "platform/text/DecimalDigits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

KW_NS_BEGIN
namespace text {

namespace {
constexpr int kSignificantDigits = 15;

// Rounds the digit string to `keep` digits, half away from zero; may carry into a new first digit.
void roundDigits(std::string& digits, int keep, int& pointPos)
{
    if (keep >= static_cast<int>(digits.size())) return;
    // The first digit lies beyond the deciding one, as with 0.004 at one decimal, so nothing is
    // left.
    if (keep < 0) {
        digits.clear();
        return;
    }
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (!up) return;
    int i = keep - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
    // All kept digits were nines, or none were kept: 9.99 at one decimal goes from 99 to 100 and
    // the point moves right, giving 10.0.
    if (i < 0) {
        digits.insert(digits.begin(), '1');
        ++pointPos;
    } else {
        ++digits[static_cast<std::size_t>(i)];
    }
}
} // namespace

bool DecimalDigits::isZero() const
{
    return integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
}

DecimalDigits roundedDigits(double value, int decimals)
{
    DecimalDigits out;
    out.negative = std::signbit(value) && value != 0.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", kSignificantDigits - 1, std::fabs(value));
    // buf = "d.dddddddddddddde+XX"
    std::string digits;
    digits.push_back(buf[0]);
    const char* p = buf + 2;
    while (*p != 'e') digits.push_back(*p++);
    int pointPos = std::atoi(p + 1) + 1;  // digits before the decimal point
    if (value == 0.0) {
        digits.clear();
        pointPos = 0;
    }
    roundDigits(digits, pointPos + decimals, pointPos);

    // Positions outside the string read as zero, which fills 0.05 in front and 2.5 behind.
    auto digitAt = [&](int i) { return (i >= 0 && i < static_cast<int>(digits.size())) ? digits[static_cast<std::size_t>(i)] : '0'; };
    for (int i = 0; i < pointPos; ++i) out.integer.push_back(digitAt(i));
    const auto firstNonZero = out.integer.find_first_not_of('0');
    out.integer = firstNonZero == std::string::npos ? std::string() : out.integer.substr(firstNonZero);
    for (int i = 0; i < decimals; ++i) out.fraction.push_back(digitAt(pointPos + i));
    // -0.004 at two decimals shows without a minus.
    if (out.isZero()) out.negative = false;
    return out;
}

} // namespace text
KW_NS_END
