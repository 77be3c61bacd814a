#pragma once
// Dates typed in the workstation's short date format "dd/mm/yyyy" (day and month may have one
// digit; a two-digit year falls within 50 years of the current one), optionally followed by a
// time "hh:nn" or "hh:nn:ss".
#include "platform/common/Namespace.h"

#include <QDateTime>
#include <QString>

KW_NS_BEGIN
namespace text {

// Throws ConvertError("'<text>' não é uma data válida") for garbage or a day that does not exist.
QDate parseDate(const QString& text);
QDateTime parseDateTime(const QString& text);
// Non-throwing form: an invalid QDateTime when the text is no date.
QDateTime tryParseDateTime(const QString& text);

} // namespace text
KW_NS_END
