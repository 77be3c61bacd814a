/*
 * Copies filter criteria between datasets and reads them into plain structs, walking the source
 * from first to last row and leaving it at the end.
 */
#include "framework/CriteriaStore.h"

#include "platform/data/DataSet.h"

KW_NS_BEGIN

void CopiaCriterios(data::DataSet& target, data::DataSet& source)
{
    // Done before the source is checked, so an inactive source leaves the target open and empty.
    target.close();
    target.open();
    if (!source.active())
        return;
    // With 5 columns against 4, only the first 4 are copied.
    const int columns = std::min(target.fieldCount(), source.fieldCount());
    for (source.first(); !source.eof(); source.next()) {
        target.append();
        for (int i = 0; i < columns; ++i)
            target.field(i)->setValue(source.field(i)->value());
        target.post();
    }
}

std::vector<FilterCriterion> ReadCriteria(data::DataSet& criteria)
{
    std::vector<FilterCriterion> rows;
    const auto text = [&](const char* name) { return criteria.fieldByName(QString::fromLatin1(name))->asString(); };
    for (criteria.first(); !criteria.eof(); criteria.next())
        rows.push_back({text("CONECTOR"), text("CAMPO"), text("OPERADOR"), text("VALOR1"), text("VALOR2")});
    return rows;
}

KW_NS_END
