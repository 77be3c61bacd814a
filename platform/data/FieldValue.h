#pragma once
// How field values are kept in a dataset's rows and how they are shown to code. Rows keep the
// storage form: dates and times as day numbers (double, see Variant.h), every number of a Float,
// Currency or BCD field as double, an empty text as null (the ERP's database has no empty text).
// Code reads and writes the natural form: QDateTime for DateTime fields, QDate for Date, QTime for Time.
#include "platform/data/FieldType.h"
#include "platform/data/Variant.h"

KW_NS_BEGIN
namespace data {

// Natural value (as code passes it) -> storage form of a field of the given type. Throws
// DatabaseError when the value cannot become that type (a text that is no number).
Variant toStorage(FieldType type, const Variant& value, const QString& fieldName);

// Storage form -> natural value.
Variant fromStorage(FieldType type, const Variant& stored);

// Text of a stored value as the ERP shows a field's AsString: numbers in the shortest form with a
// decimal comma, dates "dd/mm/yyyy" (plus the time when there is one), booleans "True"/"False".
QString storageText(FieldType type, const Variant& stored);

// Number of a value that may be a text ("1.234,5" or "1234.5"); ok is false when it is no number.
double variantToDouble(const Variant& value, bool* ok);

} // namespace data
KW_NS_END
