#pragma once
// Values that cross the dataset layer are QVariants of built-in types only (Int, LongLong, Double,
// Bool, QString, QDate, QDateTime, QByteArray) or a null QVariant. No custom metatypes: two copies of
// this code can live in one process and Qt's metatype registry is global.
//
// Dates are stored in the database as REAL day numbers counted from 1899-12-30 00:00 local wall-clock
// time (so date + n and date - date work in days, as in the ERP's dialect); the fraction is the time.
#include "platform/common/Namespace.h"

#include <QDateTime>
#include <QVariant>

KW_NS_BEGIN
namespace data {

using Variant = QVariant;

inline bool isNull(const Variant& v) { return !v.isValid() || v.isNull(); }

// Day number (days since 1899-12-30, fraction = time of day) of a local date-time, and back.
double dayNumberFromDateTime(const QDateTime& dt);
QDateTime dateTimeFromDayNumber(double days);

} // namespace data
KW_NS_END
