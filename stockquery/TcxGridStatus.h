#pragma once
// TcxGridStatus: a snapshot of what a grid view shows of its rows — the expanded group rows, the
// selected rows, the focused row and the row at the top — taken before its data are read again and
// put back afterwards. Rows are remembered by the values of the view's key fields (for a group
// row: those of the first record it holds) and their level in the grouping tree, and found again
// in the re-read view by walking its listed rows from the top, opening groups on the way. A row no
// longer in the data is simply not found. The snapshot holds no reference to the view.
#include "platform/common/Namespace.h"
#include "platform/data/Variant.h"

#include <QList>
#include <QModelIndex>
#include <QStringList>

#include <memory>
#include <vector>

KW_NS_BEGIN

namespace grid {
class GridView;
}

// One remembered row.
class TRecordInfo {
public:
    data::Variant KeyValues;  // one value for one key field, a list for several
    int ALevel = 0;           // 0 for the outermost group rows; data rows have the number of levels
};

// A list of remembered rows that owns them.
class TRecordInfos {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TRecordInfo* GetItem(int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }
    void Add(std::unique_ptr<TRecordInfo> item) { items_.push_back(std::move(item)); }
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TRecordInfo>> items_;
};

class TcxGridStatus {
public:
    // Takes the snapshot of the view; keyFieldNames are its key fields, separated by ";".
    TcxGridStatus(grid::GridView& AGridView, const QString& keyFieldNames);
    TcxGridStatus(const TcxGridStatus&) = delete;
    TcxGridStatus& operator=(const TcxGridStatus&) = delete;

    // Puts the snapshot back on the view (normally the same one, after its data were read again),
    // with the view's painting off until it is done.
    void Restore(grid::GridView& AGridView);

    TRecordInfos GroupRecords;
    TRecordInfos SelectedRecords;
    int SelStartItem = -1;
    int SelEndItem = -1;
    std::unique_ptr<TRecordInfo> AFocusedRow;
    std::unique_ptr<TRecordInfo> TopRow;

private:
    std::unique_ptr<TRecordInfo> GetRecordInfo(const grid::GridView& view, const QModelIndex& row) const;
    QModelIndex FindRecord(grid::GridView& view, const TRecordInfo& info) const;
    void SaveSelection(const grid::GridView& view);
    void SaveExpanded(const grid::GridView& view);
    void SaveFocus(const grid::GridView& view);
    void RestoreExpanded(grid::GridView& view);
    void RestoreSelection(grid::GridView& view);
    void RestoreFocus(grid::GridView& view);

    QStringList keyFields_;
};

// The rows a view lists, in display order: its top-level rows and the children of every expanded
// row, depth first.
QList<QModelIndex> ListedRows(const grid::GridView& view);

KW_NS_END
