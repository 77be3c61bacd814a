/*
 * Looks up a field by name in one row; no source or field gives null.
 */
#include "platform/grid/GridCellStyle.h"

KW_NS_BEGIN
namespace grid {

data::Variant GridRecord::value(const QString& fieldName) const
{
    const int field = source_ ? source_->fieldIndex(fieldName) : -1;
    return field < 0 ? data::Variant() : source_->value(row_, field);
}

} // namespace grid
KW_NS_END
