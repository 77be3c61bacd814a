#pragma once
// Oracle's date formats and date functions over day numbers (see Variant.h), with the Brazilian
// Portuguese names and Sunday as the first day of the week.
#include "platform/common/Namespace.h"

#include <QString>

#include <optional>

KW_NS_BEGIN
namespace data::sqlite {

// TO_CHAR(date, 'DD/MM/YYYY HH24:MI:SS'), 'DDMMYYYY', 'MONTH', 'D', 'IW', "FM" and "quoted text".
QString formatOracleDate(double day, const QString& format);
// TO_DATE(text, format); std::nullopt when the text does not fit the format.
std::optional<double> parseOracleDate(const QString& text, const QString& format);
// TRUNC(date, 'DD' | 'MM' | 'YYYY' | 'IW' | 'D' | 'HH24' | 'MI'); std::nullopt for an unknown format.
std::optional<double> truncOracleDate(double day, const QString& format);
double addMonths(double day, int months);
double lastDay(double day);
double monthsBetween(double later, double earlier);

} // namespace data::sqlite
KW_NS_END
