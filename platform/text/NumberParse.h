#pragma once
// Numbers typed the Brazilian way: decimal comma, optional thousands points in groups of three
// ("1.234.567,89"), optional sign and exponent, blanks around. Anything else is refused.
#include "platform/common/Namespace.h"

#include <QString>

KW_NS_BEGIN
namespace text {

// Throws ConvertError("'<text>' não é um valor numérico válido") on garbage or an empty text.
double parseFloat(const QString& text);
// The same without throwing; ok tells whether the text was a number.
double parseFloat(const QString& text, bool* ok);

} // namespace text
KW_NS_END
