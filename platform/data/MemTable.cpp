/*
 * Runs an in-memory dataset whose open only turns the definitions kept in defs_ into fields, so
 * closing and reopening is what drops the rows.
 */
#include "platform/data/MemTable.h"

KW_NS_BEGIN
namespace data {

void MemTable::addFieldDef(const QString& name, FieldType type, int size) { defs_.push_back({name, type, size}); }

void MemTable::createDataSet()
{
    close();
    open();
}

void MemTable::emptyTable()
{
    if (!active()) return;
    cancel();
    disableControls();
    close();
    open();
    enableControls();
}

void MemTable::openCursor()
{
    beginFields();
    for (const Def& d : defs_) defineField(d.name, d.type, d.size);
    endFields();
    finishRows();
}

} // namespace data
KW_NS_END
