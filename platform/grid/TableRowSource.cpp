/*
 * Serves grid rows from a vector of heap objects and keeps one current row index, emitting
 * rowsReset when rows come or go and rowChanged when a cell is set.
 */
#include "platform/grid/TableRowSource.h"

KW_NS_BEGIN
namespace grid {

TableRowSource::TableRowSource(std::vector<TableField> fields, QObject* parent)
    : GridRowSource(parent), fields_(std::move(fields))
{
}

void TableRowSource::appendRow(std::vector<data::Variant> values)
{
    // Padding or cutting to the field count lets value() check a field against fieldCount() alone,
    // not the row's own length.
    values.resize(fields_.size());
    // The Row keeps its address when the vector grows, so the pointer rowKey() hands out still
    // identifies it.
    rows_.push_back(std::make_unique<Row>(Row{std::move(values)}));
    if (current_ < 0)
        current_ = 0;
    emit rowsReset();
}

void TableRowSource::removeRow(int row)
{
    rows_.erase(rows_.begin() + row);
    // Removing the last of three rows while it is current moves current_ from 2 to 1; with no rows
    // left it becomes -1.
    if (current_ >= rowCount())
        current_ = rowCount() - 1;
    emit rowsReset();
}

void TableRowSource::clear()
{
    rows_.clear();
    current_ = -1;
    emit rowsReset();
}

data::Variant TableRowSource::value(int row, int field) const
{
    if (row < 0 || row >= rowCount() || field < 0 || field >= fieldCount())
        return {};
    return rows_[static_cast<std::size_t>(row)]->values[static_cast<std::size_t>(field)];
}

const void* TableRowSource::rowKey(int row) const
{
    return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].get() : nullptr;
}

void TableRowSource::setCurrentRow(int row)
{
    if (row < 0 || row >= rowCount() || row == current_)
        return;
    current_ = row;
    emit currentRowChanged(row);
}

bool TableRowSource::setValue(int row, int field, const data::Variant& value)
{
    if (row < 0 || row >= rowCount() || field < 0 || field >= fieldCount())
        return false;
    setCurrentRow(row);
    rows_[static_cast<std::size_t>(row)]->values[static_cast<std::size_t>(field)] = value;
    emit rowChanged(row);
    return true;
}

} // namespace grid
KW_NS_END
