/*
 * Feeds a grid from the dataset behind a data source, without a copy of the rows. Reads go through
 * dataSet(), which gives null while the dataset is closed, so a closed one looks like a source
 * with no rows and no fields. Signals of the data source become row signals, with lastRow_ telling
 * a move from a mere change. Writes go through the dataset's own edit and post, guarded against
 * exceptions. copyRows stands apart and makes an in-memory snapshot.
 */
#include "platform/grid/DataSetRowSource.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/FieldValue.h"
#include "platform/ui/ExceptionHook.h"

#include <algorithm>

KW_NS_BEGIN
namespace grid {

DataSetRowSource::DataSetRowSource(data::DataSource* dataSource, QObject* parent)
    : GridRowSource(parent), dataSource_(dataSource)
{
    connect(dataSource, &data::DataSource::dataSetChanged, this, [this] {
        // Taken before the reset is announced, so the next data change is compared with the new
        // dataset's row and not the old one's.
        lastRow_ = currentRow();
        emit rowsReset();
    });
    connect(dataSource, &data::DataSource::dataChanged, this, &DataSetRowSource::onDataChanged);
    connect(dataSource, &data::DataSource::fieldFormatChanged, this, &GridRowSource::formatsChanged);
    connect(dataSource, &data::DataSource::stateChanged, this, [this] {
        if (currentRow() >= 0)
            emit rowChanged(currentRow());
    });
}

data::DataSet* DataSetRowSource::dataSet() const
{
    // dataSource_ is a QPointer and turns null when the data source is destroyed, so the grid may
    // outlive it.
    data::DataSet* ds = dataSource_ ? dataSource_->dataSet() : nullptr;
    return ds && ds->active() ? ds : nullptr;
}

void DataSetRowSource::onDataChanged(data::Field* field)
{
    const int row = currentRow();
    if (row < 0)
        return;
    // A change of one field passes that field and cannot be a move. Without a field, the row is
    // compared with the last one reported, and a move is announced before the row's new content.
    if (!field && row != lastRow_) {
        lastRow_ = row;
        emit currentRowChanged(row);
    }
    emit rowChanged(row);
}

int DataSetRowSource::rowCount() const
{
    const data::DataSet* ds = dataSet();
    return ds ? ds->recordCount() : 0;
}

int DataSetRowSource::fieldCount() const
{
    const data::DataSet* ds = dataSet();
    return ds ? ds->fieldCount() : 0;
}

QString DataSetRowSource::fieldName(int field) const
{
    // The dataset is not checked here: callers must stay below fieldCount(), which is 0 while the
    // dataset is closed.
    return dataSet()->field(field)->fieldName();
}

data::FieldType DataSetRowSource::fieldType(int field) const
{
    return dataSet()->field(field)->dataType();
}

data::Variant DataSetRowSource::value(int row, int field) const
{
    const data::DataSet* ds = dataSet();
    if (!ds || field < 0 || field >= ds->fieldCount())
        return {};
    return ds->valueAt(row, *ds->field(field));
}

GridColumn DataSetRowSource::fieldColumn(int field) const
{
    const data::Field* f = dataSet()->field(field);
    GridColumn column;
    column.fieldName = f->fieldName();
    column.caption = f->displayLabel();
    column.visible = f->visible();
    constexpr int kCharWidth = 7;  // pixels per character of the display width
    // A display width of 10 gives 78 pixels; 2 would give 22 and is raised to 40, 50 would give
    // 358 and is cut to 300.
    column.width = std::clamp(f->displayWidth() * kCharWidth + 8, 40, 300);
    return column;
}

GridRowSource::FieldFormat DataSetRowSource::fieldFormat(int field) const
{
    const data::DataSet* ds = dataSet();
    if (!ds || field < 0 || field >= ds->fieldCount())
        return {};
    const data::Field* f = ds->field(field);
    return {f->displayFormat(), f->editMask()};
}

namespace {

data::Aggregate aggregateOf(SummaryKind kind)
{
    switch (kind) {
    case SummaryKind::Sum: return data::Aggregate::Sum;
    case SummaryKind::Average: return data::Aggregate::Average;
    case SummaryKind::Min: return data::Aggregate::Min;
    case SummaryKind::Max: return data::Aggregate::Max;
    // None also lands here; summary() turns it away before asking for a total.
    default: return data::Aggregate::Count;
    }
}

} // namespace

void DataSetRowSource::wantSummaries(const std::vector<std::pair<QString, SummaryKind>>& summaries)
{
    // Goes to the data source directly, since dataSet() would hide a dataset that is still closed,
    // and the totals have to be known before it opens.
    data::DataSet* ds = dataSource_ ? dataSource_->dataSet() : nullptr;
    if (!ds)
        return;
    // The row count, under an empty field name, is requested first whatever footers the grid has.
    std::vector<data::TotalRequest> totals{{QString(), data::Aggregate::Count}};
    for (const auto& [fieldName, kind] : summaries)
        totals.push_back({fieldName, aggregateOf(kind)});
    ds->setWantedTotals(std::move(totals));
}

std::optional<data::Variant> DataSetRowSource::summary(int field, SummaryKind kind) const
{
    const data::DataSet* ds = dataSet();
    if (!ds || field < 0 || field >= ds->fieldCount() || kind == SummaryKind::None)
        return std::nullopt;
    // Field name and aggregate are built the same way as in wantSummaries, so the request matches
    // the one made there.
    return ds->total({ds->field(field)->fieldName(), aggregateOf(kind)});
}

const void* DataSetRowSource::rowKey(int row) const
{
    const data::DataSet* ds = dataSet();
    return ds ? ds->recordAt(row) : nullptr;
}

int DataSetRowSource::currentRow() const
{
    const data::DataSet* ds = dataSet();
    // Record numbers start at 1 and grid rows at 0: record 5 is row 4, and record number 0 gives
    // -1, no row.
    return ds ? ds->recNo() - 1 : -1;
}

void DataSetRowSource::setCurrentRow(int row)
{
    data::DataSet* ds = dataSet();
    // Stopping at the row already current keeps a focus change that came from the dataset from
    // scrolling it again.
    if (!ds || row < 0 || row >= ds->recordCount() || row == currentRow())
        return;
    ui::runGuarded(this, [ds, row] { ds->setRecNo(row + 1); });
}

bool DataSetRowSource::setValue(int row, int field, const data::Variant& value)
{
    data::DataSet* ds = dataSet();
    if (!ds || row < 0 || row >= ds->recordCount() || field < 0 || field >= ds->fieldCount())
        return false;
    return ui::runGuarded(this, [ds, row, field, &value] {
        // The move comes first because edit() and post() work on the current record.
        ds->setRecNo(row + 1);
        ds->edit();
        try {
            ds->field(field)->setValue(value);
            ds->post();
        } catch (...) {
            // Cancels only while still editing, then rethrows so that runGuarded sees the failure
            // and its result reaches the caller.
            if (ds->isEditing())
                ds->cancel();
            throw;
        }
    });
}

std::unique_ptr<TableRowSource> copyRows(const data::DataSet& dataSet)
{
    std::vector<TableField> fields;
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        fields.push_back({dataSet.field(i)->fieldName(), dataSet.field(i)->dataType()});
    auto rows = std::make_unique<TableRowSource>(std::move(fields));
    // Runs until recordAt gives null instead of asking for a count. A closed dataset yields the
    // fields with no rows.
    for (int r = 0; dataSet.active() && dataSet.recordAt(r); ++r) {
        std::vector<data::Variant> values;
        for (int i = 0; i < dataSet.fieldCount(); ++i) values.push_back(dataSet.valueAt(r, *dataSet.field(i)));
        rows->appendRow(std::move(values));
    }
    return rows;
}

} // namespace grid
KW_NS_END
