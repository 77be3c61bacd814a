/*
 * Turns a value as the engine delivers it into the form a field of a given type stores.
 * storedFromRaw decides first by the engine's kind and then by the field type, since the two need
 * not agree. fieldTypeFromKind works the other way, picking a field type from the kind of one
 * value.
 */
#include "platform/data/RawValue.h"

#include <QByteArray>
#include <QString>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

KW_NS_BEGIN
namespace data {

namespace {

// A number written as text in a numeric column (the engine keeps what it cannot convert).
double textToDouble(const char* text, int size, bool* ok)
{
    // The bytes carry no terminator, so strtod needs a copy. It must use up the whole text: "12"
    // is a number, while "12 kg" and an empty text are not.
    const std::string copy(text, static_cast<std::size_t>(size));
    char* end = nullptr;
    const double d = std::strtod(copy.c_str(), &end);
    *ok = end != copy.c_str() && *end == '\0';
    return d;
}

} // namespace

Variant storedFromRaw(const RawValue& raw, FieldType type)
{
    switch (raw.kind) {
    case RawValue::Kind::Null: return {};
    case RawValue::Kind::Integer: {
        const std::int64_t v = raw.integer;
        switch (type) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Word: return Variant(static_cast<int>(v));
        case FieldType::LargeInt: return Variant(static_cast<qlonglong>(v));
        case FieldType::Boolean: return Variant(v != 0);
        case FieldType::String:
        case FieldType::Memo: return Variant(QString::number(v));
        default: return Variant(static_cast<double>(v));
        }
    }
    case RawValue::Kind::Real: {
        const double v = raw.real;
        switch (type) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        // Halves round away from zero: 2.5 becomes 3.
        case FieldType::Word: return Variant(static_cast<int>(std::llround(v)));
        case FieldType::LargeInt: return Variant(static_cast<qlonglong>(std::llround(v)));
        case FieldType::String:
        case FieldType::Memo: return Variant(QString::number(v, 'g', 15));
        case FieldType::Boolean: return Variant(v != 0.0);
        default: return Variant(v);
        }
    }
    case RawValue::Kind::Blob:
        if (type == FieldType::Memo || type == FieldType::String) return Variant(QString::fromUtf8(raw.bytes, raw.size));
        return Variant(QByteArray(raw.bytes, raw.size));
    case RawValue::Kind::Text:
        if (isNumericType(type) || isDateType(type)) {
            bool ok = false;
            const double d = textToDouble(raw.bytes, raw.size, &ok);
            if (ok) return isIntegerType(type) ? Variant(static_cast<int>(std::llround(d))) : Variant(d);
        }
        if (type == FieldType::Blob) return Variant(QByteArray(raw.bytes, raw.size));
        // Text that failed as a number also gets here and stays text. Empty text becomes null,
        // except in a Blob field, which has already returned an empty byte array.
        if (raw.size == 0) return {};
        return Variant(QString::fromUtf8(raw.bytes, raw.size));
    }
    return {};
}

FieldType fieldTypeFromKind(RawValue::Kind kind)
{
    switch (kind) {
    case RawValue::Kind::Integer:
    // Whole numbers become Float too, since a later row may hold a fraction that an integer type
    // would round away.
    case RawValue::Kind::Real: return FieldType::Float;
    case RawValue::Kind::Blob: return FieldType::Blob;
    default: return FieldType::String;
    }
}

} // namespace data
KW_NS_END
