/*
 * Builds a field's default column and finds fields by name; both rest on the virtual fieldName(),
 * so a source need not repeat them.
 */
#include "platform/grid/GridRowSource.h"

KW_NS_BEGIN
namespace grid {

GridColumn GridRowSource::fieldColumn(int field) const
{
    GridColumn column;
    column.fieldName = fieldName(field);
    // The other members keep GridColumn's defaults.
    return column;
}

int GridRowSource::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace grid
KW_NS_END
