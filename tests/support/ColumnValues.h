#pragma once
// The texts of one column of a dataset, in the order navigation shows them. Walks the dataset from
// its first row and leaves it past the last one.
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QStringList>

namespace kw::testing {

inline QStringList columnValues(data::DataSet& ds, const char* name)
{
    QStringList values;
    for (ds.first(); !ds.eof(); ds.next())
        values << ds.fieldByName(QString::fromLatin1(name))->asString();
    return values;
}

} // namespace kw::testing
