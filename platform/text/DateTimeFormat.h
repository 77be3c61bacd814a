#pragma once
// Dates and times shown through the ERP's date patterns (letters in any case):
//   d dd        day without / with leading zero      ddd dddd  short / long day name
//   ddddd       short date ("dd/mm/yyyy")             dddddd    long date
//   m mm        month (minutes right after an h/hh)   mmm mmmm  short / long month name
//   yy yyyy     year in two / four digits             h hh      hour (12-hour with am/pm)
//   n nn        minute                                s ss      second
//   z zzz       millisecond                           t tt      short / long time
//   c           short date, plus the long time when the time is not midnight
//   am/pm a/p ampm   12-hour marker                  / :       date and time separators
//   "x" 'x'     quoted literal; any other character is literal
// Names are the workstation's Brazilian Portuguese ones ("janeiro", "segunda-feira").
#include "platform/common/Namespace.h"

#include <QDateTime>
#include <QString>

KW_NS_BEGIN
namespace text {

QString formatDateTime(const QString& pattern, const QDateTime& value);
QString formatDateTime(const QString& pattern, const QDate& value);

} // namespace text
KW_NS_END
