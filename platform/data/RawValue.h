#pragma once
// A column value as a database engine hands it over, before the dataset layer gives it a field's
// storage form: the engine's storage class and its bytes (valid until the engine moves on).
#include "platform/data/FieldType.h"
#include "platform/data/Variant.h"

#include <cstdint>

KW_NS_BEGIN
namespace data {

struct RawValue {
    enum class Kind : std::uint8_t { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    const char* bytes = nullptr;  // Text (UTF-8, not terminated) and Blob
    int size = 0;
};

// The value in the storage form of a field of the given type (FieldValue.h): numbers of integer
// fields as int, other numbers as double, text as QString (an empty text is null), a number kept
// as text in a numeric column as that number.
Variant storedFromRaw(const RawValue& raw, FieldType type);

// Field type of an expression column from the kind of a value of it.
FieldType fieldTypeFromKind(RawValue::Kind kind);

} // namespace data
KW_NS_END
