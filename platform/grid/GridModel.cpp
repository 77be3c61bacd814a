#include "platform/grid/GridModel.h"

#include "platform/grid/CellText.h"
#include "platform/grid/GridSummary.h"

#include <QFont>
#include <QPalette>

KW_NS_BEGIN
namespace grid {
namespace {

Qt::Alignment defaultAlignment(const GridColumn& col, data::FieldType type)
{
    if (col.alignment)
        return col.alignment;
    return (data::isNumericType(type) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

int fieldFor(const GridRowSource& rows, const GridColumn& col) { return rows.fieldIndex(col.fieldName); }

} // namespace

GridModel::GridModel(QObject* parent) : QAbstractItemModel(parent) {}

GridModel::~GridModel() = default;

void GridModel::setSource(GridRowSource* source)
{
    if (source_ == source)
        return;
    beginResetModel();
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &GridRowSource::rowsReset, this, &GridModel::onRowsReset);
        connect(source_, &GridRowSource::rowChanged, this, &GridModel::onRowChanged);
        connect(source_, &GridRowSource::currentRowChanged, this, &GridModel::currentRowChanged);
        connect(source_, &QObject::destroyed, this, [this] { setSource(nullptr); });
    }
    selected_.clear();
    detailRows_.clear();
    resolveFields();
    endResetModel();
    emit summariesChanged();
}

void GridModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    resolveFields();
    endResetModel();
    emit summariesChanged();
}

int GridModel::columnOfField(const QString& fieldName) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

int GridModel::fieldOfColumn(int column) const
{
    return column >= 0 && column < static_cast<int>(fieldOfColumn_.size()) ? fieldOfColumn_[static_cast<std::size_t>(column)] : -1;
}

void GridModel::resolveFields()
{
    fieldOfColumn_.clear();
    for (const GridColumn& col : columns_)
        fieldOfColumn_.push_back(source_ ? fieldFor(*source_, col) : -1);
    summariesValid_ = false;
}

void GridModel::onRowsReset()
{
    beginResetModel();
    detailRows_.clear();
    resolveFields();
    pruneSelection();
    endResetModel();
    emit summariesChanged();
}

void GridModel::onRowChanged(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    summariesValid_ = false;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit summariesChanged();
}

// A row key of a deleted row may be reused by a new row: keep only the keys of living rows.
void GridModel::pruneSelection()
{
    if (selected_.empty())
        return;
    std::unordered_set<const void*> alive;
    const int n = source_ ? source_->rowCount() : 0;
    for (int r = 0; r < n && alive.size() < selected_.size(); ++r)
        if (selected_.count(source_->rowKey(r)))
            alive.insert(source_->rowKey(r));
    selected_.swap(alive);
}

void GridModel::setSelectionColumnVisible(bool visible)
{
    if (visible == showSelection_)
        return;
    beginResetModel();
    showSelection_ = visible;
    endResetModel();
}

bool GridModel::isRowSelected(int row) const
{
    return source_ && row >= 0 && row < source_->rowCount() && selected_.count(source_->rowKey(row)) > 0;
}

void GridModel::setRowSelected(int row, bool selected)
{
    if (!source_ || row < 0 || row >= source_->rowCount())
        return;
    const void* key = source_->rowKey(row);
    if (selected ? selected_.insert(key).second : selected_.erase(key) > 0) {
        const QModelIndex cell = index(row, 0);
        if (showSelection_)
            emit dataChanged(cell, cell, {Qt::CheckStateRole});
    }
}

void GridModel::selectAll(bool selected)
{
    selected_.clear();
    const int n = source_ ? source_->rowCount() : 0;
    if (selected)
        for (int r = 0; r < n; ++r)
            selected_.insert(source_->rowKey(r));
    if (showSelection_ && n > 0)
        emit dataChanged(index(0, 0), index(n - 1, 0), {Qt::CheckStateRole});
}

std::vector<int> GridModel::selectedRows() const
{
    std::vector<int> rows;
    const int n = source_ ? source_->rowCount() : 0;
    for (int r = 0; r < n && rows.size() < selected_.size(); ++r)
        if (selected_.count(source_->rowKey(r)))
            rows.push_back(r);
    return rows;
}

void GridModel::setDetailLevel(GridDetailLevel level)
{
    beginResetModel();
    detail_ = std::move(level);
    detailVisible_.clear();
    for (std::size_t i = 0; i < detail_.columns.size(); ++i)
        if (detail_.columns[i].visible)
            detailVisible_.push_back(static_cast<int>(i));
    detailRows_.clear();
    endResetModel();
}

GridRowSource* GridModel::detailRows(int masterRow) const
{
    if (!detail_.active() || !source_ || masterRow < 0 || masterRow >= source_->rowCount())
        return nullptr;
    const void* key = source_->rowKey(masterRow);
    auto it = detailRows_.find(key);
    if (it == detailRows_.end())
        it = detailRows_.emplace(key, detail_.rowsOf(GridRecord(source_, masterRow))).first;
    return it->second.get();
}

const GridColumn* GridModel::detailColumn(int gridCol) const
{
    if (gridCol < 0 || gridCol >= static_cast<int>(detailVisible_.size()))
        return nullptr;
    return &detail_.columns[static_cast<std::size_t>(detailVisible_[static_cast<std::size_t>(gridCol)])];
}

data::Variant GridModel::summaryValue(int column) const
{
    if (!summariesValid_) {
        summaries_.assign(columns_.size(), data::Variant());
        for (std::size_t i = 0; i < columns_.size(); ++i)
            if (source_ && columns_[i].footer.kind != SummaryKind::None)
                summaries_[i] = computeSummary(*source_, fieldOfColumn_[i], columns_[i].footer.kind);
        summariesValid_ = true;
    }
    return column >= 0 && column < static_cast<int>(summaries_.size()) ? summaries_[static_cast<std::size_t>(column)] : data::Variant();
}

QString GridModel::summaryText(int column) const
{
    if (column < 0 || column >= static_cast<int>(columns_.size()) || columns_[static_cast<std::size_t>(column)].footer.kind == SummaryKind::None)
        return {};
    return grid::summaryText(summaryValue(column), columns_[static_cast<std::size_t>(column)].footer);
}

int GridModel::masterRow(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    return index.internalId() == 0 ? index.row() : static_cast<int>(index.internalId()) - 1;
}

QModelIndex GridModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= columnCount(parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, quintptr(0));
    if (parent.internalId() != 0)
        return {};
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex GridModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    return createIndex(static_cast<int>(child.internalId()) - 1, 0, quintptr(0));
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    if (!source_)
        return 0;
    if (!parent.isValid())
        return source_->rowCount();
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    const GridRowSource* rows = detailRows(parent.row());
    return rows ? rows->rowCount() + 1 : 0;
}

int GridModel::columnCount(const QModelIndex&) const
{
    return selectionOffset() + std::max(static_cast<int>(columns_.size()), static_cast<int>(detailVisible_.size()));
}

bool GridModel::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return source_ && source_->rowCount() > 0;
    return parent.internalId() == 0 && parent.column() == 0 && detail_.active();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!source_ || !index.isValid())
        return {};
    if (role == Qt::ForegroundRole || role == Qt::BackgroundRole || role == Qt::FontRole)
        return styleData(index, role);
    if (isDetail(index))
        return detailData(masterRow(index), index.row(), gridColumn(index.column()), role);
    if (isSelectionColumn(index))
        return role == Qt::CheckStateRole ? QVariant(isRowSelected(index.row()) ? Qt::Checked : Qt::Unchecked) : QVariant();
    return masterData(index.row(), gridColumn(index.column()), role);
}

QVariant GridModel::masterData(int row, int gridCol, int role) const
{
    if (gridCol >= static_cast<int>(columns_.size()))
        return {};
    return cellData(*source_, row, columns_[static_cast<std::size_t>(gridCol)], fieldOfColumn(gridCol), role);
}

QVariant GridModel::detailData(int master, int row, int gridCol, int role) const
{
    const GridColumn* col = detailColumn(gridCol);
    const GridRowSource* rows = detailRows(master);
    if (!col || !rows)
        return {};
    if (row == 0) {
        if (role == Qt::DisplayRole)
            return col->title();
        return role == DetailCaptionRole ? QVariant(true) : QVariant();
    }
    return cellData(*rows, row - 1, *col, fieldFor(*rows, *col), role);
}

QVariant GridModel::cellData(const GridRowSource& rows, int row, const GridColumn& col, int field, int role) const
{
    if (field < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return col.checkBox ? QVariant() : QVariant(cellText(rows.value(row, field), rows.fieldType(field), col.displayFormat));
    case ValueRole:
    case Qt::EditRole:
        return rows.value(row, field);
    case Qt::CheckStateRole:
        if (!col.checkBox)
            return {};
        return rows.value(row, field).toString() == col.checkedValue ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(defaultAlignment(col, rows.fieldType(field)));
    default:
        return {};
    }
}

GridCellStyle GridModel::cellStyle(const QModelIndex& index, bool selected) const
{
    GridCellStyle style;
    if (!OnCustomDrawCell || !source_ || !index.isValid())
        return style;
    if (isDetail(index)) {
        if (index.row() == 0)
            return style;
        const GridRowSource* rows = detailRows(masterRow(index));
        OnCustomDrawCell(GridCell{GridRecord(rows, index.row() - 1), detailColumn(gridColumn(index.column())), true, selected}, style);
        return style;
    }
    const int col = gridColumn(index.column());
    const GridColumn* column = col >= 0 && col < static_cast<int>(columns_.size()) ? &columns_[static_cast<std::size_t>(col)] : nullptr;
    OnCustomDrawCell(GridCell{GridRecord(source_, index.row()), column, false, selected}, style);
    return style;
}

QVariant GridModel::styleData(const QModelIndex& index, int role) const
{
    if (isDetail(index) && index.row() == 0) {
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return role == Qt::BackgroundRole ? QVariant(QPalette().color(QPalette::Button)) : QVariant();
    }
    const GridCellStyle style = cellStyle(index, false);
    if (role == Qt::ForegroundRole)
        return style.textColor.isValid() ? QVariant(style.textColor) : QVariant();
    if (role == Qt::BackgroundRole)
        return style.background.isValid() ? QVariant(style.background) : QVariant();
    if (!style.bold && !style.italic && !style.strikeOut)
        return {};
    QFont f;
    f.setBold(style.bold);
    f.setItalic(style.italic);
    f.setStrikeOut(style.strikeOut);
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!source_ || !index.isValid() || role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    if (isSelectionColumn(index)) {
        setRowSelected(index.row(), checked);
        return true;
    }
    if (isDetail(index)) {
        GridRowSource* rows = detailRows(masterRow(index));
        const GridColumn* col = detailColumn(gridColumn(index.column()));
        return rows && col && writeCheck(*rows, index.row() - 1, *col, fieldFor(*rows, *col), checked);
    }
    const int col = gridColumn(index.column());
    return writeCheck(*source_, index.row(), columns_[static_cast<std::size_t>(col)], fieldOfColumn(col), checked);
}

bool GridModel::writeCheck(GridRowSource& rows, int row, const GridColumn& col, int field, bool checked)
{
    return field >= 0 && rows.setValue(row, field, checked ? col.checkedValue : col.uncheckedValue);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isSelectionColumn(index) && !isDetail(index))
        return f | Qt::ItemIsUserCheckable;
    const GridColumn* col = isDetail(index) ? (index.row() > 0 ? detailColumn(gridColumn(index.column())) : nullptr)
                                            : (gridColumn(index.column()) < static_cast<int>(columns_.size())
                                                   ? &columns_[static_cast<std::size_t>(gridColumn(index.column()))]
                                                   : nullptr);
    // Only check-box columns are edited in the grid; a read-only grid refuses them too.
    if (col && col->checkBox && !col->readOnly && !readOnly_)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractItemModel::headerData(section, orientation, role);
    if (showSelection_ && section == 0)
        return QString();
    const int col = gridColumn(section);
    return col < static_cast<int>(columns_.size()) ? QVariant(columns_[static_cast<std::size_t>(col)].title()) : QVariant(QString());
}

} // namespace grid
KW_NS_END
