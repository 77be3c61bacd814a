#pragma once
// The workstation settings every screen of the ERP was written against (Brazilian Portuguese),
// applied whatever the process locale is.
#include "platform/common/Namespace.h"

#include <QChar>
#include <QString>

KW_NS_BEGIN
namespace text {

inline constexpr QChar kDecimalSeparator = u',';
inline constexpr QChar kThousandSeparator = u'.';
inline constexpr QChar kDateSeparator = u'/';
inline constexpr QChar kTimeSeparator = u':';

inline constexpr const char* kShortDateFormat = "dd/mm/yyyy";
inline constexpr const char* kLongDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
inline constexpr const char* kShortTimeFormat = "hh:nn";
inline constexpr const char* kLongTimeFormat = "hh:nn:ss";

// month 1..12
QString shortMonthName(int month);
QString longMonthName(int month);
// dayOfWeek as QDate gives it: 1 = Monday .. 7 = Sunday
QString shortDayName(int dayOfWeek);
QString longDayName(int dayOfWeek);

} // namespace text
KW_NS_END
