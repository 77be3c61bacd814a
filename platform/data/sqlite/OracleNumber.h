#pragma once
// Decimal arithmetic on the shortest text of a double, so that rounding and formatting behave as on
// the ERP's decimal NUMBER type (ROUND(1.005, 2) = 1.01), and Oracle's number-to-text rules with the
// Brazilian separators (decimal ",", group ".").
#include "platform/common/Namespace.h"

#include <optional>
#include <string>
#include <string_view>

KW_NS_BEGIN
namespace data::sqlite {

enum class DecimalMode { HalfAwayFromZero, TowardZero };

// x rounded (or cut) to `places` decimals; negative places round left of the point.
double decimalRound(double x, int places, DecimalMode mode);

// TO_CHAR(number) without a format: "2,5", ",5", "-3".
std::string oracleNumberText(double x);

// TO_CHAR(number, 'FM9999990D0000'), '09', '999G990D00' ... (D ",", G ".", "FM" trims).
std::string formatOracleNumber(double x, std::string_view format);
// True when the format is a number format rather than a date format.
bool isNumberFormat(std::string_view format);

// TO_NUMBER / implicit conversion of text: accepts "," or "." as the decimal mark.
std::optional<double> parseOracleNumber(std::string_view text);

} // namespace data::sqlite
KW_NS_END
