#pragma once
// Item model of the grid over a row source, read on demand (no copy of the values). Top-level items
// are the source's rows, or, when columns are grouped, group rows holding sub-groups or rows. Under
// a row hangs the optional detail level (a caption row, then the detail rows of that master row).
// An optional check-box selection column is kept in the grid.
#include "platform/grid/GridCellStyle.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridDetailLevel.h"
#include "platform/grid/GridRowSource.h"

#include <QAbstractItemModel>
#include <QPointer>

#include <memory>
#include <optional>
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
    // True on a group row.
    static constexpr int GroupRole = Qt::UserRole + 3;
    // True on the footer row of a detail level (its summaries under its columns).
    static constexpr int DetailFooterRole = Qt::UserRole + 4;

    explicit GridModel(QObject* parent = nullptr);
    ~GridModel() override;

    void setSource(GridRowSource* source);
    GridRowSource* source() const { return source_; }

    // Columns; grouping follows the columns' groupIndex. Without columns the grid shows one per
    // source field (GridRowSource::fieldColumn), made again when the fields change; what code
    // changed on such a column (hidden, width, caption) stays while its field does.
    void setColumns(std::vector<GridColumn> columns);
    bool autoColumns() const { return autoColumns_; }
    const std::vector<GridColumn>& columns() const { return columns_; }
    GridColumn& column(int index) { return columns_.at(static_cast<std::size_t>(index)); }
    // Index among the grid's columns of the column showing the field; -1 when there is none.
    int columnOfField(const QString& fieldName) const;
    // Source field shown by a grid column; -1 when the source has no such field.
    int fieldOfColumn(int column) const;

    // Model column <-> grid column (the selection column comes first when shown).
    int modelColumn(int gridColumn) const { return gridColumn + selectionOffset(); }
    int gridColumn(int modelColumn) const { return modelColumn - selectionOffset(); }
    bool isSelectionColumn(const QModelIndex& index) const;

    // Columns that are not read-only are edited in the grid (check boxes ticked, other cells typed);
    // a read-only grid refuses both (the selection column still works).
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
    // The detail level's shown columns: the k-th is read at model column modelColumn(k) of a detail
    // item (under a master row: the caption row, the detail rows, then the footer row when a shown
    // column has a footer summary).
    int detailColumnCount() const { return static_cast<int>(detailVisible_.size()); }
    const GridColumn& detailColumnAt(int k) const;
    bool detailHasFooter() const;

    // Grouping: the grid columns grouped by, outermost first.
    bool grouped() const { return !groupColumns_.empty(); }
    const std::vector<int>& groupColumns() const { return groupColumns_; }
    // Source rows of a group row (all levels below it), in order.
    std::vector<int> groupRows(const QModelIndex& group) const;
    data::Variant groupSummaryValue(const QModelIndex& group, int column) const;
    // The model column that shows a group row's caption (the first one the view shows).
    void setGroupCaptionColumn(int modelColumn) { groupCaptionColumn_ = modelColumn; }
    // Every source row the view lists, in its order (grouped order when grouped; the rows the
    // column filters leave out are not listed).
    std::vector<int> rowsInViewOrder() const;

    // Column filters, as a user sets them in the column titles: a row is listed when, for every
    // filtered column, its cell shows the picked text (filterText; empty text: a blank cell). The
    // filters stay while the rows are read again. Summaries count the listed rows only.
    void setColumnFilter(const QString& fieldName, const std::optional<QString>& text);
    void clearColumnFilters();
    bool filtered() const { return !filters_.empty(); }
    // The picked text of a column, none when the column is not filtered.
    std::optional<QString> columnFilter(const QString& fieldName) const;
    // The filtered columns' field names, in the order their filters were set.
    QStringList filteredFields() const;
    // The text a row's cell of a grid column is filtered by: what the cell shows (a check box:
    // "Marcado" or "Desmarcado").
    QString filterText(int sourceRow, int column) const;
    // The distinct texts of a column over the rows the other columns' filters leave, sorted.
    QStringList filterValues(int column) const;
    // Whether the filters list the row.
    bool rowShown(int sourceRow) const;
    // Number of source rows listed.
    int shownRowCount() const;

    CustomDrawCell OnCustomDrawCell;
    std::function<QString(const GridCell& cell)> OnCellHint;
    // The text a data cell shows, given the text its value and format make; it may replace it.
    std::function<void(const GridCell& cell, QString& text)> OnCellText;
    // Checks a typed value before it is written to the row (it may change the value); a non-empty
    // return refuses it with that text.
    std::function<QString(const GridRecord& record, const GridColumn& column, data::Variant& value)> OnValidateCell;
    GridCellStyle cellStyle(const QModelIndex& index, bool selected) const;

    // Footer summary of a grid column, computed from all rows (cached until the rows change).
    data::Variant summaryValue(int column) const;
    QString summaryText(int column) const;

    // The item of a source row; its source row for an item (its master's for a detail item, -1
    // for a group row or an invalid index).
    QModelIndex indexOfRow(int sourceRow, int column = 0) const;
    int masterRow(const QModelIndex& index) const;
    bool isDetail(const QModelIndex& index) const;
    bool isGroup(const QModelIndex& index) const;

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
    // A typed value was refused (no value of the field's type, or refused by OnValidateCell).
    void cellEditRefused(const QString& message);
    // A column filter was set or cleared.
    void filtersChanged();

private:
    struct Node;
    // What an index stands for.
    struct Item {
        enum Kind { None, Group, Row, Detail } kind = None;
        Node* node = nullptr;  // the group (Group) or the master row's node (Detail)
        int sourceRow = -1;    // Row
        int detailRow = -1;    // Detail: 0 is the caption row
    };

    int selectionOffset() const { return showSelection_ ? 1 : 0; }
    Item item(const QModelIndex& index) const;
    // A detail item holding one of the detail rows (not the caption or footer row).
    bool isDetailDataRow(const Item& it) const;
    Node* masterNode(int sourceRow) const;
    void rebuild();
    void makeAutoColumns();
    void buildGroups(std::vector<std::unique_ptr<Node>>& out, Node* parent, const std::vector<int>& rows, std::size_t level);
    bool groupKeysStill(int sourceRow) const;
    void onRowsReset();
    void onRowChanged(int row);
    void pruneSelection();
    bool passesFilters(int sourceRow, int skipColumn = -1) const;
    int sourceRowAt(int position) const;
    int positionOf(int sourceRow) const;
    const GridColumn* gridColumnAt(int modelColumn) const;
    const GridColumn* detailColumn(int modelColumn) const;
    QVariant groupData(const Node& group, int modelColumn, int role) const;
    QVariant detailData(const Item& it, int modelColumn, int role) const;
    QVariant cellData(const GridRowSource& rows, int row, const GridColumn& col, int field, int role) const;
    QVariant styleData(const QModelIndex& index, const Item& it, int role) const;
    bool writeCheck(GridRowSource& rows, int row, const GridColumn& col, int field, bool checked);
    bool writeText(GridRowSource& rows, int row, const GridColumn& col, int field, const QString& text);

    QPointer<GridRowSource> source_;
    std::vector<GridColumn> columns_;
    bool autoColumns_ = true;
    std::vector<int> fieldOfColumn_;
    bool readOnly_ = false;
    bool showSelection_ = false;
    std::unordered_set<const void*> selected_;
    GridDetailLevel detail_;
    std::vector<int> detailVisible_;  // indices of the detail level's visible columns
    std::vector<int> groupColumns_;
    int groupCaptionColumn_ = 0;
    std::vector<std::unique_ptr<Node>> groups_;            // top-level groups
    std::vector<std::pair<Node*, int>> rowPlace_;          // grouped: each source row's group and position
    mutable std::unordered_map<int, std::unique_ptr<Node>> masters_;  // nodes of rows with detail items
    mutable std::unordered_map<const void*, std::unique_ptr<GridRowSource>> detailRows_;
    std::vector<std::pair<QString, QString>> filters_;     // field name, picked text
    std::vector<int> shownRows_;                           // filtered: the listed source rows
    std::vector<int> shownAt_;                             // filtered: each source row's place, -1 left out
    mutable std::vector<data::Variant> summaries_;
    mutable bool summariesValid_ = false;
};

} // namespace grid
KW_NS_END
