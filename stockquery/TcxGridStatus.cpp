/*
 * Remembers which rows of a grid are selected, expanded, focused and at the top, and puts that
 * state back after the rows have changed. Rows are remembered by key values and level, not by
 * index, since an index does not survive a reload. The constructor takes the snapshot, so it must
 * run before the change, and Restore runs after it. Restore looks each row up again through
 * FindRecord and passes over rows that no longer exist. The view needs its model and tree at both
 * moments.
 */
#include "stockquery/TcxGridStatus.h"

#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "stockquery/RegrasConsultaEstoque.h"

#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QTreeView>

#include <algorithm>

KW_NS_BEGIN

namespace {

// Walks depth first, so a parent comes before its children and the order is that of the screen.
// Children of a collapsed row are left out.
void listChildren(const QTreeView& tree, const QAbstractItemModel& model, const QModelIndex& parent, QList<QModelIndex>& out)
{
    const int rows = model.rowCount(parent);
    for (int r = 0; r < rows; ++r) {
        const QModelIndex row = model.index(r, 0, parent);
        out << row;
        if (model.hasChildren(row) && tree.isExpanded(row))
            listChildren(tree, model, row, out);
    }
}

int levelOf(QModelIndex index)
{
    int level = 0;
    while (index.parent().isValid()) {
        index = index.parent();
        ++level;
    }
    return level;
}

// The record a listed row stands for: its own, or the first of a group row's records.
int recordOf(const grid::GridModel& model, const QModelIndex& row)
{
    // A group without records gives -1, from which keyOf makes a null key that matches nothing.
    if (model.isGroup(row)) {
        const std::vector<int> rows = model.groupRows(row);
        return rows.empty() ? -1 : rows.front();
    }
    return model.masterRow(row);
}

// A single key field gives the plain value, several give a list in the order of the names. A field
// the source lacks leaves a null in its place, and sameKey then refuses the whole key.
data::Variant keyOf(const grid::GridView& view, const QStringList& keyFields, int record)
{
    const grid::GridRowSource* source = view.source();
    if (!source || record < 0)
        return {};
    QVariantList values;
    for (const QString& field : keyFields) {
        const int f = source->fieldIndex(field);
        values << (f < 0 ? data::Variant() : source->value(record, f));
    }
    return values.size() == 1 ? values.front() : data::Variant(values);
}

// Unlike MesmoValor, two nulls do not match here, because a missing key identifies no record. In a
// list one null part is enough: (10, null) does not even match itself.
bool sameKey(const data::Variant& a, const data::Variant& b)
{
    if (data::isNull(a) || data::isNull(b))
        return false;
    if (a.typeId() == QMetaType::QVariantList || b.typeId() == QMetaType::QVariantList) {
        const QVariantList la = a.toList(), lb = b.toList();
        if (la.size() != lb.size())
            return false;
        for (qsizetype i = 0; i < la.size(); ++i)
            if (!sameKey(la[i], lb[i]))
                return false;
        return true;
    }
    return MesmoValor(a, b);
}

} // namespace

QList<QModelIndex> ListedRows(const grid::GridView& view)
{
    QList<QModelIndex> rows;
    if (view.model() && view.tree())
        listChildren(*view.tree(), *view.model(), {}, rows);
    return rows;
}

TcxGridStatus::TcxGridStatus(grid::GridView& AGridView, const QString& keyFieldNames)
    : keyFields_(keyFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
{
    SaveSelection(AGridView);
    SaveExpanded(AGridView);
    SaveFocus(AGridView);
}

// The level is needed because a group borrows the key of its first record. A family, its first
// line and that line's first product can all carry the same key, and just the levels 0, 1 and 2
// tell them apart.
std::unique_ptr<TRecordInfo> TcxGridStatus::GetRecordInfo(const grid::GridView& view, const QModelIndex& row) const
{
    auto info = std::make_unique<TRecordInfo>();
    info->KeyValues = keyOf(view, keyFields_, recordOf(*view.model(), row));
    info->ALevel = levelOf(row);
    return info;
}

void TcxGridStatus::SaveSelection(const grid::GridView& view)
{
    // Only listed rows are examined, so a selected row inside a collapsed group is not remembered.
    const QList<QModelIndex> listed = ListedRows(view);
    const QItemSelectionModel* selection = view.tree()->selectionModel();
    for (const QModelIndex& row : listed)
        if (selection->isRowSelected(row.row(), row.parent()))
            SelectedRecords.Add(GetRecordInfo(view, row));
    // The grid selects whole rows, never a range of columns.
    SelStartItem = SelEndItem = -1;
}

// Outer groups are stored before the groups inside them, the order in which RestoreExpanded opens
// them again.
void TcxGridStatus::SaveExpanded(const grid::GridView& view)
{
    for (const QModelIndex& row : ListedRows(view))
        if (view.model()->hasChildren(row) && view.tree()->isExpanded(row))
            GroupRecords.Add(GetRecordInfo(view, row));
}

void TcxGridStatus::SaveFocus(const grid::GridView& view)
{
    const QModelIndex current = view.tree()->currentIndex();
    if (current.isValid())
        AFocusedRow = GetRecordInfo(view, current.siblingAtColumn(0));
    // The point lies just inside the viewport's corner, so it hits the first visible row; an empty
    // grid gives no valid index and TopRow stays unset.
    const QModelIndex top = view.tree()->indexAt(QPoint(1, 1));
    if (top.isValid())
        TopRow = GetRecordInfo(view, top.siblingAtColumn(0));
}

QModelIndex TcxGridStatus::FindRecord(grid::GridView& view, const TRecordInfo& info) const
{
    const grid::GridModel& model = *view.model();
    const grid::GridRowSource* source = view.source();
    if (!source)
        return {};
    // The record of the key values: the first one that has them.
    int wanted = -1;
    // Searches the source and not the listed rows, so a record inside a collapsed group is found
    // too.
    for (int r = 0, n = source->rowCount(); r < n && wanted < 0; ++r)
        if (sameKey(keyOf(view, keyFields_, r), info.KeyValues))
            wanted = r;
    if (wanted < 0)
        return {};
    // Opening a group lists its children right after it: the walk reads the listed rows again.
    QList<QModelIndex> listed = ListedRows(view);
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const QModelIndex row = listed[i];
        if (model.isGroup(row)) {
            const std::vector<int> rows = model.groupRows(row);
            if (std::find(rows.begin(), rows.end(), wanted) == rows.end())
                continue;
            // A group that holds the record is the answer once it is as deep as the saved row. For
            // a product saved at level 2, the groups at levels 0 and 1 are passed through and
            // opened on the way.
            if (levelOf(row) >= info.ALevel)
                return row;
            if (!view.tree()->isExpanded(row)) {
                view.tree()->expand(row);
                // The rows up to i keep their places when this group opens, so the loop goes on
                // with its first child.
                listed = ListedRows(view);
            }
        } else if (model.masterRow(row) == wanted) {
            return row;
        }
    }
    return {};
}

void TcxGridStatus::Restore(grid::GridView& AGridView)
{
    QTreeView& tree = *AGridView.tree();
    AGridView.setUpdatesEnabled(false);
    // The guard turns painting on again on every way out, an exception included; otherwise the
    // grid would stay frozen.
    const auto repaint = qScopeGuard([&] {
        AGridView.setUpdatesEnabled(true);
        tree.viewport()->update();
        AGridView.update();
    });
    // Starting from a closed tree leaves shut the groups that were not saved as open, unless a
    // lookup has to open one to reach its row.
    AGridView.collapseAll();
    RestoreExpanded(AGridView);
    RestoreSelection(AGridView);
    RestoreFocus(AGridView);
}

void TcxGridStatus::RestoreExpanded(grid::GridView& view)
{
    for (int i = 0; i < GroupRecords.Count(); ++i) {
        const QModelIndex row = FindRecord(view, *GroupRecords.GetItem(i));
        if (row.isValid())
            view.tree()->expand(row);
    }
}

void TcxGridStatus::RestoreSelection(grid::GridView& view)
{
    QItemSelectionModel& selection = *view.tree()->selectionModel();
    // Cleared once before the loop, since Select adds each row to those already restored.
    selection.clearSelection();
    for (int i = 0; i < SelectedRecords.Count(); ++i) {
        const QModelIndex row = FindRecord(view, *SelectedRecords.GetItem(i));
        if (row.isValid())
            selection.select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void TcxGridStatus::RestoreFocus(grid::GridView& view)
{
    if (AFocusedRow) {
        const QModelIndex row = FindRecord(view, *AFocusedRow);
        // NoUpdate moves the focus without touching the selection just restored.
        if (row.isValid())
            view.tree()->selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
    }
    // Scrolling comes last, because opening groups and moving the current row can both shift the
    // view.
    if (TopRow) {
        const QModelIndex row = FindRecord(view, *TopRow);
        if (row.isValid())
            view.tree()->scrollTo(row, QAbstractItemView::PositionAtTop);
    }
}

KW_NS_END
