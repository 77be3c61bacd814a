/*
 * Reads and writes one column of a dataset's current row. The field holds no value itself: each
 * read fetches the storage form from the dataset by column number, and the typed accessors convert
 * it. Writes go through setValue(), which hands the storage form back to the dataset.
 */
#include "platform/data/Field.h"

#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FieldValue.h"
#include "platform/text/DateTimeFormat.h"
#include "platform/text/EditMask.h"
#include "platform/text/FloatFormat.h"

#include <cmath>

KW_NS_BEGIN
namespace data {

Field::Field(DataSet* dataSet, const QString& name, FieldType type, int size, int column)
    : dataSet_(dataSet), name_(name), type_(type), size_(size), column_(column)
{
}

// Changes the field in place, so pointers to it, its handlers and its formats survive a new column
// layout.
void Field::redefine(FieldType type, int size, int column)
{
    type_ = type;
    size_ = size;
    column_ = column;
}

Variant Field::storedValue() const { return dataSet_->currentStored(column_); }

Variant Field::value() const { return fromStorage(type_, storedValue()); }

void Field::setValue(const Variant& value)
{
    // Converting first lets OnValidate see the value as it will read back: the text "12" reaches
    // it as the number 12 on an Integer field. An exception from any step up to setFieldValue()
    // skips the blob flag and OnChange.
    const Variant stored = toStorage(type_, value, name_);
    if (OnValidate) OnValidate(*this, fromStorage(type_, stored));
    dataSet_->setFieldValue(*this, stored);
    if (isBlobType(type_)) blobModified_ = true;
    if (OnChange) OnChange(*this);
}

Variant Field::oldValue() const
{
    const Record* record = dataSet_->currentRecord();
    // The state is tested besides the status, so a row still in insert state has no old value
    // whatever its status says.
    if (!record || record->status == UpdateStatus::Inserted || dataSet_->state() == DataSetState::Insert) return {};
    return fromStorage(type_, dataSet_->databaseValue(*record, column_));
}

bool Field::isNull() const { return data::isNull(storedValue()); }

QString Field::asString() const { return storageText(type_, storedValue()); }

double Field::asFloat() const
{
    bool ok = false;
    const double d = variantToDouble(storedValue(), &ok);
    // Null and text that is no number both give 0; use isNull() to tell null from a real zero.
    return ok ? d : 0.0;
}

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int Field::asInteger() const { return static_cast<int>(std::llround(asFloat())); }

qlonglong Field::asLargeInt() const { return static_cast<qlonglong>(std::llround(asFloat())); }

QDateTime Field::asDateTime() const
{
    const Variant& v = storedValue();
    if (data::isNull(v)) return {};
    if (isDateType(type_)) return dateTimeFromDayNumber(v.toDouble());
    return v.toDateTime();
}

bool Field::asBoolean() const
{
    const Variant& v = storedValue();
    // Only "True", in any case, counts as true for a text; "1" gives false.
    if (v.typeId() == QMetaType::QString) return v.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    return v.toBool();
}

QByteArray Field::asBytes() const
{
    const Variant& v = storedValue();
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

QString Field::displayText() const
{
    const Variant& v = storedValue();
    if (data::isNull(v)) return asString();
    if (isNumericType(type_)) return displayFormat_.isEmpty() ? asString() : text::formatFloat(displayFormat_, v.toDouble());
    if (isDateType(type_))
        return displayFormat_.isEmpty() ? asString() : text::formatDateTime(displayFormat_, dateTimeFromDayNumber(v.toDouble()));
    // The edit mask is applied only to fields that are neither numeric nor dates; those use the
    // display format alone.
    return editMask_.isEmpty() ? asString() : text::formatMaskText(editMask_, asString());
}

void Field::setDisplayFormat(const QString& f)
{
    if (f == displayFormat_) return;
    displayFormat_ = f;
    dataSet_->notifyFieldFormat(*this);
}

void Field::setEditMask(const QString& m)
{
    if (m == editMask_) return;
    editMask_ = m;
    dataSet_->notifyFieldFormat(*this);
}

} // namespace data
KW_NS_END
