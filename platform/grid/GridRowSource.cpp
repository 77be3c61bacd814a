#include "platform/grid/GridRowSource.h"

KW_NS_BEGIN
namespace grid {

int GridRowSource::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace grid
KW_NS_END
