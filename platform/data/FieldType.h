/*
 * Names the data types and sorts them into date, integer, float and blob groups, by which other
 * code picks conversions, comparisons and display. String, Boolean and Unknown belong to no group.
 */
#pragma once
// Data types of fields and parameters, as the ERP's database layer names them.
#include "platform/common/Namespace.h"

#include <QString>

KW_NS_BEGIN
namespace data {

enum class FieldType {
    Unknown,
    SmallInt,
    Integer,
    Word,
    Float,
    Currency,
    BCD,
    LargeInt,
    Date,
    DateTime,
    Time,
    String,
    Memo,
    Blob,
    Boolean,
};

inline bool isDateType(FieldType t) { return t == FieldType::Date || t == FieldType::DateTime || t == FieldType::Time; }
inline bool isIntegerType(FieldType t)
{
    return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::Word || t == FieldType::LargeInt;
}
inline bool isFloatType(FieldType t) { return t == FieldType::Float || t == FieldType::Currency || t == FieldType::BCD; }
inline bool isNumericType(FieldType t) { return isIntegerType(t) || isFloatType(t); }
// Memo counts as a blob for Field's modified flag, although toStorage() keeps it as text and not
// as bytes.
inline bool isBlobType(FieldType t) { return t == FieldType::Blob || t == FieldType::Memo; }

QString fieldTypeName(FieldType t);

} // namespace data
KW_NS_END
