#pragma once
// Item model of the grid over a row source: one top-level item per source row, read on demand (no
// copy of the values), an optional check-box selection column kept in the grid, and an optional
// detail level whose rows hang under their master row (a caption row first, then the detail rows).
#include "platform/grid/GridCellStyle.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridDetailLevel.h"
#include "platform/grid/GridRowSource.h"

#include <QAbstractItemModel>
#include <QPointer>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

KW_NS_BEGIN
namespace grid {

class GridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The value as read from the source (natural form), beside the display text.
    static constexpr int ValueRole = Qt::UserRole + 1;
    // True on the caption row of a detail level.
    static constexpr int DetailCaptionRole = Qt::UserRole + 2;

    explicit GridModel(QObject* parent = nullptr);
    ~GridModel() override;

    void setSource(GridRowSource* source);
    GridRowSource* source() const { return source_; }

    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return columns_; }
    GridColumn& column(int index) { return columns_.at(static_cast<std::size_t>(index)); }
    // Index among the grid's columns of the column showing the field; -1 when there is none.
    int columnOfField(const QString& fieldName) const;
    // Source field shown by a grid column; -1 when the source has no such field.
    int fieldOfColumn(int column) const;

    // Model column <-> grid column (the selection column comes first when shown).
    int modelColumn(int gridColumn) const { return gridColumn + selectionOffset(); }
    int gridColumn(int modelColumn) const { return modelColumn - selectionOffset(); }
    bool isSelectionColumn(const QModelIndex& index) const { return showSelection_ && index.column() == 0; }

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnly() const { return readOnly_; }

    // The check-box selection column.
    void setSelectionColumnVisible(bool visible);
    bool selectionColumnVisible() const { return showSelection_; }
    bool isRowSelected(int row) const;
    void setRowSelected(int row, bool selected);
    void selectAll(bool selected);
    std::vector<int> selectedRows() const;

    void setDetailLevel(GridDetailLevel level);
    const GridDetailLevel& detailLevel() const { return detail_; }
    // Detail rows of a master row (read on first use); null without a detail level.
    GridRowSource* detailRows(int masterRow) const;

    CustomDrawCell OnCustomDrawCell;
    GridCellStyle cellStyle(const QModelIndex& index, bool selected) const;

    // Footer summary of a grid column, computed from all rows (cached until the rows change).
    data::Variant summaryValue(int column) const;
    QString summaryText(int column) const;

    // Top-level row of an index (its master row for a detail item); -1 for an invalid index.
    int masterRow(const QModelIndex& index) const;
    bool isDetail(const QModelIndex& index) const { return index.isValid() && index.internalId() != 0; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The source's current row moved.
    void currentRowChanged(int row);
    // Summaries must be drawn again.
    void summariesChanged();

private:
    int selectionOffset() const { return showSelection_ ? 1 : 0; }
    void resolveFields();
    void onRowsReset();
    void onRowChanged(int row);
    void pruneSelection();
    QVariant masterData(int row, int gridCol, int role) const;
    QVariant detailData(int masterRow, int row, int gridCol, int role) const;
    QVariant cellData(const GridRowSource& rows, int row, const GridColumn& col, int field, int role) const;
    QVariant styleData(const QModelIndex& index, int role) const;
    const GridColumn* detailColumn(int gridCol) const;
    bool writeCheck(GridRowSource& rows, int row, const GridColumn& col, int field, bool checked);

    QPointer<GridRowSource> source_;
    std::vector<GridColumn> columns_;
    std::vector<int> fieldOfColumn_;
    bool readOnly_ = false;
    bool showSelection_ = false;
    std::unordered_set<const void*> selected_;
    GridDetailLevel detail_;
    std::vector<int> detailVisible_;  // indices of the detail level's visible columns
    mutable std::unordered_map<const void*, std::unique_ptr<GridRowSource>> detailRows_;
    mutable std::vector<data::Variant> summaries_;
    mutable bool summariesValid_ = false;
};

} // namespace grid
KW_NS_END
