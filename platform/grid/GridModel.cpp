/*
 * Presents a flat row source to Qt as a tree: optional nested group rows, the records, and under
 * each record the caption, items and footer of a detail level. An index carries its parent's Node
 * as internal pointer, and item() decodes it into the kind of row that the rest of the model
 * branches on. rebuild() derives fields, filters and groups from the source and frees the old
 * nodes, so it has to run inside a model reset. Summaries, detail rows and master nodes are made
 * on first use and cached. Selection is kept by row key, apart from that derived state.
 */
#include "platform/grid/GridModel.h"

#include "platform/grid/CellText.h"
#include "platform/grid/GridSummary.h"

#include <QFont>
#include <QPalette>

#include <algorithm>
#include <map>
#include <numeric>

KW_NS_BEGIN
namespace grid {

// A group row, or a row that has detail items under it (a master row).
struct GridModel::Node {
    enum class Kind { Group, Master };
    explicit Node(Kind k) : kind(k) {}
    Kind kind;
    Node* parent = nullptr;  // null: top level
    int row = 0;             // position under the parent
    // group
    int column = -1;         // grid column grouped by
    data::Variant key;
    std::vector<std::unique_ptr<Node>> groups;  // sub-groups; empty at the innermost level
    std::vector<int> rows;                      // every source row of the group, in order
    mutable std::vector<data::Variant> sums;    // group summaries per grid column, made on first use
    // master
    int sourceRow = -1;
};

namespace {

// A value as a column shows it: the column's own pattern, else the field's, and the field's mask.
QString shownText(const GridRowSource& rows, const data::Variant& value, const GridColumn& col, int field)
{
    const GridRowSource::FieldFormat own = rows.fieldFormat(field);
    return cellText(value, rows.fieldType(field), col.displayFormat.isEmpty() ? own.displayFormat : col.displayFormat, own.editMask);
}

Qt::Alignment defaultAlignment(const GridColumn& col, data::FieldType type)
{
    // An alignment set on the column wins; otherwise numbers go right and the rest left.
    if (col.alignment)
        return col.alignment;
    return (data::isNumericType(type) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

int fieldFor(const GridRowSource& rows, const GridColumn& col) { return rows.fieldIndex(col.fieldName); }

// The field the column's footer sums: its own unless the column names another.
const QString& footerField(const GridColumn& col) { return col.footerField.isEmpty() ? col.fieldName : col.footerField; }
int footerFieldFor(const GridRowSource& rows, const GridColumn& col) { return rows.fieldIndex(footerField(col)); }

// Group keys in ascending order, nulls first; values of different kinds ordered by their type.
struct KeyLess {
    bool operator()(const data::Variant& a, const data::Variant& b) const
    {
        // Two nulls compare as equal, so empty values form one group instead of one for each row.
        const bool an = data::isNull(a), bn = data::isNull(b);
        if (an || bn)
            return an && !bn;
        const QPartialOrdering o = QVariant::compare(a, b);
        if (o == QPartialOrdering::Less || o == QPartialOrdering::Greater || o == QPartialOrdering::Equivalent)
            return o == QPartialOrdering::Less;
        // Reached when QVariant cannot order the two values. Type and then text decide, so values
        // that cannot be compared are merged into one group only if both agree.
        return a.typeId() != b.typeId() ? a.typeId() < b.typeId() : a.toString() < b.toString();
    }
};

QFont boldFont()
{
    // Only the bold attribute is set explicitly, so when Qt resolves this font against the view's,
    // family and size come from the view.
    QFont f;
    f.setBold(true);
    return f;
}

} // namespace

GridModel::GridModel(QObject* parent) : QAbstractItemModel(parent) {}

GridModel::~GridModel() = default;

void GridModel::setSource(GridRowSource* source)
{
    if (source_ == source)
        return;
    beginResetModel();
    // The old source must be cut off before the pointer changes, or its signals would go on
    // driving a model that shows other rows.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &GridRowSource::rowsReset, this, &GridModel::onRowsReset);
        connect(source_, &GridRowSource::rowChanged, this, &GridModel::onRowChanged);
        connect(source_, &GridRowSource::currentRowChanged, this, &GridModel::currentRowChanged);
        connect(source_, &GridRowSource::formatsChanged, this, [this] {
            // An empty model has no last row to name in the signal, hence the test. Only the
            // display text is announced, as formats do not alter the values.
            if (rowCount() > 0)
                emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
        });
        // A source deleted elsewhere is dropped here, which empties the model before a view can
        // ask it for rows that are gone.
        connect(source_, &QObject::destroyed, this, [this] { setSource(nullptr); });
    }
    // Selection keys are pointers handed out by the old source and mean nothing for the new one.
    selected_.clear();
    rebuild();
    endResetModel();
    emit summariesChanged();
}

void GridModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    // An empty list switches to columns made from the source's fields; a later non-empty list
    // switches back.
    autoColumns_ = columns.empty();
    columns_ = std::move(columns);
    rebuild();
    endResetModel();
    emit summariesChanged();
}

int GridModel::columnOfField(const QString& fieldName) const
{
    // The match ignores case and the first hit wins. When two columns show the same field, a
    // lookup by name, such as a column filter's, reaches the first one.
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

int GridModel::fieldOfColumn(int column) const
{
    // The list runs parallel to columns_. The result is -1 both for a column out of range and for
    // one whose field the source lacks, and callers treat the two alike.
    return column >= 0 && column < static_cast<int>(fieldOfColumn_.size()) ? fieldOfColumn_[static_cast<std::size_t>(column)] : -1;
}

bool GridModel::isSelectionColumn(const QModelIndex& index) const
{
    // Only record rows have the check box. Column 0 of a group or detail row is handled as part of
    // that row.
    return showSelection_ && index.column() == 0 && item(index).kind == Item::Row;
}

// Everything derived from the rows, made again (inside a model reset).
void GridModel::makeAutoColumns()
{
    const int n = source_ ? source_->fieldCount() : 0;
    if (n == 0)
        return;  // a closed dataset keeps the columns for when it opens again
    std::vector<GridColumn> made;
    for (int f = 0; f < n; ++f) {
        // A field already shown keeps its column with its settings; only a new field gets the
        // source's default column. The order follows the source's fields.
        const int known = columnOfField(source_->fieldName(f));
        made.push_back(known >= 0 ? columns_[static_cast<std::size_t>(known)] : source_->fieldColumn(f));
    }
    columns_ = std::move(made);
}

void GridModel::rebuild()
{
    // The order of the steps matters: columns first, then their fields, then the filters, which
    // look up both, and last the groups, which take only the rows the filters let through.
    if (autoColumns_)
        makeAutoColumns();
    if (source_) {
        std::vector<std::pair<QString, SummaryKind>> footers;
        for (const GridColumn& col : columns_)
            if (col.footer.kind != SummaryKind::None)
                footers.emplace_back(footerField(col), col.footer.kind);
        // The source is told which footers are wanted on each rebuild, with an empty list as well,
        // so that it does not keep an outdated request.
        source_->wantSummaries(footers);
    }
    fieldOfColumn_.clear();
    for (const GridColumn& col : columns_)
        fieldOfColumn_.push_back(source_ ? fieldFor(*source_, col) : -1);
    summariesValid_ = false;
    // These calls free the nodes that existing indexes point to, which is why callers wrap
    // rebuild() in a model reset.
    masters_.clear();
    detailRows_.clear();
    groups_.clear();
    rowPlace_.clear();
    groupColumns_.clear();
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].groupIndex >= 0 && fieldOfColumn_[c] >= 0)
            groupColumns_.push_back(static_cast<int>(c));
    // The sort is stable, so columns with the same groupIndex nest in the order they stand in the
    // grid.
    std::stable_sort(groupColumns_.begin(), groupColumns_.end(), [this](int a, int b) {
        return columns_[static_cast<std::size_t>(a)].groupIndex < columns_[static_cast<std::size_t>(b)].groupIndex;
    });
    shownRows_.clear();
    shownAt_.clear();
    const int count = source_ ? source_->rowCount() : 0;
    if (filtered()) {
        // Two maps that must agree: shownRows_ leads from position to source row, shownAt_ back.
        // If only rows 1 and 3 of five pass, shownRows_ is {1, 3} and shownAt_ is {-1, 0, -1, 1,
        // -1}.
        shownAt_.assign(static_cast<std::size_t>(count), -1);
        for (int r = 0; r < count; ++r)
            if (passesFilters(r)) {
                shownAt_[static_cast<std::size_t>(r)] = static_cast<int>(shownRows_.size());
                shownRows_.push_back(r);
            }
    }
    if (groupColumns_.empty() || !source_)
        return;
    std::vector<int> rows;
    if (filtered()) {
        rows = shownRows_;
    } else {
        rows.resize(static_cast<std::size_t>(count));
        std::iota(rows.begin(), rows.end(), 0);
    }
    // Each source row gets an entry, including those filtered out; they keep the null group, which
    // indexOfRow() reads as not in the view.
    rowPlace_.assign(static_cast<std::size_t>(count), {nullptr, -1});
    buildGroups(groups_, nullptr, rows, 0);
}

// --- column filters ---

void GridModel::setColumnFilter(const QString& fieldName, const std::optional<QString>& text)
{
    // No text removes the field's filter, while an empty text is a filter of its own and keeps the
    // rows whose cell shows nothing. A field has at most one filter, since a second call replaces
    // the text.
    const auto same = [&fieldName](const std::pair<QString, QString>& f) { return f.first.compare(fieldName, Qt::CaseInsensitive) == 0; };
    const auto at = std::find_if(filters_.begin(), filters_.end(), same);
    if (!text && at == filters_.end())
        return;
    beginResetModel();
    if (!text)
        filters_.erase(at);
    else if (at != filters_.end())
        at->second = *text;
    else
        filters_.emplace_back(fieldName, *text);
    rebuild();
    endResetModel();
    emit summariesChanged();
    emit filtersChanged();
}

void GridModel::clearColumnFilters()
{
    if (filters_.empty())
        return;
    beginResetModel();
    filters_.clear();
    rebuild();
    endResetModel();
    emit summariesChanged();
    emit filtersChanged();
}

std::optional<QString> GridModel::columnFilter(const QString& fieldName) const
{
    for (const auto& [field, text] : filters_)
        if (field.compare(fieldName, Qt::CaseInsensitive) == 0)
            return text;
    return std::nullopt;
}

QStringList GridModel::filteredFields() const
{
    QStringList fields;
    for (const auto& f : filters_)
        fields << f.first;
    return fields;
}

QString GridModel::filterText(int sourceRow, int column) const
{
    const int field = fieldOfColumn(column);
    if (!source_ || field < 0)
        return {};
    const GridColumn& col = columns_[static_cast<std::size_t>(column)];
    const data::Variant value = source_->value(sourceRow, field);
    // Check boxes show no text, so they are filtered by two fixed words. A value other than
    // checkedValue, null included, counts as not ticked.
    if (col.checkBox)
        return value.toString() == col.checkedValue ? QStringLiteral("Marcado") : QStringLiteral("Desmarcado");
    QString text = shownText(*source_, value, col, field);
    // The hook runs here as it does in data(), so a filter compares with the text the user sees
    // and not with the stored value.
    if (OnCellText)
        OnCellText(GridCell{GridRecord(source_, sourceRow), &col, false, false}, text);
    return text;
}

bool GridModel::passesFilters(int sourceRow, int skipColumn) const
{
    // A row must match each filter. A filter whose column no longer exists is passed over but
    // stays in the list, so it takes effect again if the column returns.
    for (const auto& [field, text] : filters_) {
        const int column = columnOfField(field);
        if (column >= 0 && column != skipColumn && filterText(sourceRow, column) != text)
            return false;
    }
    return true;
}

QStringList GridModel::filterValues(int column) const
{
    const int field = fieldOfColumn(column);
    if (!source_ || field < 0)
        return {};
    // Each text once, in the order of the values it shows.
    std::map<QString, data::Variant> values;
    for (int r = 0, n = source_->rowCount(); r < n; ++r)
        if (passesFilters(r, column))
            values.try_emplace(filterText(r, column), source_->value(r, field));
    std::vector<std::pair<QString, data::Variant>> sorted(values.begin(), values.end());
    // Ordering by value instead of text puts 9 before 10. Where several values show the same text,
    // the value of the first such row decides its place.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return KeyLess()(a.second, b.second); });
    QStringList texts;
    for (const auto& v : sorted)
        texts << v.first;
    return texts;
}

bool GridModel::rowShown(int sourceRow) const
{
    // The range is checked first because positionOf() returns its argument unchecked while no
    // filter is set.
    return source_ && sourceRow >= 0 && sourceRow < source_->rowCount() && positionOf(sourceRow) >= 0;
}

int GridModel::shownRowCount() const
{
    return !source_ ? 0 : filtered() ? static_cast<int>(shownRows_.size()) : source_->rowCount();
}

int GridModel::sourceRowAt(int position) const
{
    // The position must lie within shownRowCount(); it is not checked here.
    return filtered() ? shownRows_[static_cast<std::size_t>(position)] : position;
}

int GridModel::positionOf(int sourceRow) const
{
    if (!filtered())
        return sourceRow;
    // The result is a place in the filtered list, not under a group. Grouped code takes a row's
    // place from rowPlace_ instead.
    return sourceRow >= 0 && sourceRow < static_cast<int>(shownAt_.size()) ? shownAt_[static_cast<std::size_t>(sourceRow)] : -1;
}

void GridModel::buildGroups(std::vector<std::unique_ptr<Node>>& out, Node* parent, const std::vector<int>& rows, std::size_t level)
{
    const int column = groupColumns_[level];
    const int field = fieldOfColumn(column);
    // The map yields the groups in key order, while the rows inside each keep the order of the
    // list passed in.
    std::map<data::Variant, std::vector<int>, KeyLess> parts;
    for (int r : rows)
        parts[source_->value(r, field)].push_back(r);
    for (auto& [key, members] : parts) {
        auto node = std::make_unique<Node>(Node::Kind::Group);
        node->parent = parent;
        // The size before the node is added is the position it will get, which parent() later
        // relies on.
        node->row = static_cast<int>(out.size());
        node->column = column;
        node->key = key;
        node->rows = std::move(members);
        // Only the innermost groups record row places. With keys A, B, A for rows 0, 1, 2, group A
        // holds {0, 2} and B holds {1}, so row 2 is placed at position 1 under A.
        if (level + 1 < groupColumns_.size())
            buildGroups(node->groups, node.get(), node->rows, level + 1);
        else
            for (std::size_t i = 0; i < node->rows.size(); ++i)
                rowPlace_[static_cast<std::size_t>(node->rows[i])] = {node.get(), static_cast<int>(i)};
        out.push_back(std::move(node));
    }
}

// Whether a changed row still has the keys of the groups it is listed in.
bool GridModel::groupKeysStill(int sourceRow) const
{
    // Climbs from the innermost group to the top; keys are equal when neither sorts before the
    // other. A filtered-out row has no group, so the loop does not run and the answer is true.
    for (const Node* g = rowPlace_[static_cast<std::size_t>(sourceRow)].first; g; g = g->parent)
        if (KeyLess()(g->key, source_->value(sourceRow, fieldOfColumn(g->column)))
            || KeyLess()(source_->value(sourceRow, fieldOfColumn(g->column)), g->key))
            return false;
    return true;
}

void GridModel::onRowsReset()
{
    beginResetModel();
    rebuild();
    // Done before the reset ends, so views do not read ticks of rows that have gone.
    pruneSelection();
    endResetModel();
    emit summariesChanged();
}

void GridModel::onRowChanged(int row)
{
    if (!source_ || row < 0 || row >= source_->rowCount())
        return;
    // A changed group key moves the row to another group, which the model handles by a full
    // rebuild instead of a row move. The size test covers a row that was not there at the last
    // rebuild.
    if (grouped() && (row >= static_cast<int>(rowPlace_.size()) || !groupKeysStill(row))) {
        onRowsReset();
        return;
    }
    // A row the filters now list, or leave out, moves in or out of the view.
    if (filtered() && (row >= static_cast<int>(shownAt_.size()) || passesFilters(row) != (positionOf(row) >= 0))) {
        onRowsReset();
        return;
    }
    // The row keeps its place, so no reset is needed and expanded rows stay open. The cached
    // footers are dropped, and so are the sums of each group from the row's own up to the top.
    summariesValid_ = false;
    for (Node* g = grouped() ? rowPlace_[static_cast<std::size_t>(row)].first : nullptr; g; g = g->parent)
        g->sums.clear();
    emit dataChanged(indexOfRow(row, 0), indexOfRow(row, columnCount() - 1));
    emit summariesChanged();
}

// A row key of a deleted row may be reused by a new row: keep only the keys of living rows.
void GridModel::pruneSelection()
{
    if (selected_.empty())
        return;
    std::unordered_set<const void*> alive;
    const int n = source_ ? source_->rowCount() : 0;
    // The walk ends as soon as each selected key has been found again, so a small selection near
    // the top costs little.
    for (int r = 0; r < n && alive.size() < selected_.size(); ++r)
        if (selected_.count(source_->rowKey(r)))
            alive.insert(source_->rowKey(r));
    selected_.swap(alive);
}

void GridModel::setSelectionColumnVisible(bool visible)
{
    if (visible == showSelection_)
        return;
    // Showing or hiding the column shifts the model columns, which views cannot follow without a
    // reset. The source rows do not change, so groups and filters are kept.
    beginResetModel();
    showSelection_ = visible;
    masters_.clear();
    endResetModel();
}

bool GridModel::isRowSelected(int row) const
{
    // The tick belongs to the row's key, so it follows the record when its row number changes.
    return source_ && row >= 0 && row < source_->rowCount() && selected_.count(source_->rowKey(row)) > 0;
}

void GridModel::setRowSelected(int row, bool selected)
{
    if (!source_ || row < 0 || row >= source_->rowCount())
        return;
    const void* key = source_->rowKey(row);
    // insert and erase report whether the set really changed, so repeating the same state sends no
    // signal.
    if ((selected ? selected_.insert(key).second : selected_.erase(key) > 0) && showSelection_) {
        const QModelIndex cell = indexOfRow(row, 0);
        emit dataChanged(cell, cell, {Qt::CheckStateRole});
    }
}

void GridModel::selectAll(bool selected)
{
    selected_.clear();
    const int n = source_ ? source_->rowCount() : 0;
    // Only rows the filters show are ticked. As the set was emptied first, ticking all under a
    // filter also unticks the hidden rows.
    if (selected)
        for (int r = 0; r < n; ++r)
            if (positionOf(r) >= 0)
                selected_.insert(source_->rowKey(r));
    if (showSelection_ && n > 0) {
        // Every check box at every group level is drawn again.
        emit layoutAboutToBeChanged();
        emit layoutChanged();
    }
}

std::vector<int> GridModel::selectedRows() const
{
    std::vector<int> rows;
    const int n = source_ ? source_->rowCount() : 0;
    // Source rows are walked in order, so the result is ascending, and ticked rows that a filter
    // hides are still in it.
    for (int r = 0; r < n && rows.size() < selected_.size(); ++r)
        if (selected_.count(source_->rowKey(r)))
            rows.push_back(r);
    return rows;
}

void GridModel::setDetailLevel(GridDetailLevel level)
{
    beginResetModel();
    detail_ = std::move(level);
    // Holds positions in detail_.columns, worked out only here. Hidden columns are skipped, so for
    // columns 0, 1, 2 with 1 hidden the list is {0, 2} and shown column 1 is column 2 of the
    // level.
    detailVisible_.clear();
    for (std::size_t i = 0; i < detail_.columns.size(); ++i)
        if (detail_.columns[i].visible)
            detailVisible_.push_back(static_cast<int>(i));
    rebuild();
    endResetModel();
}

GridRowSource* GridModel::detailRows(int masterRow) const
{
    if (!detail_.active() || !source_ || masterRow < 0 || masterRow >= source_->rowCount())
        return nullptr;
    const void* key = source_->rowKey(masterRow);
    auto it = detailRows_.find(key);
    // The rows are read on first request and kept under the master's key. A null answer is stored
    // too, so rowsOf is not called again for it. The caller gets a pointer the cache owns and must
    // not keep it past a rebuild.
    if (it == detailRows_.end())
        it = detailRows_.emplace(key, detail_.rowsOf(GridRecord(source_, masterRow))).first;
    return it->second.get();
}

std::vector<int> GridModel::groupRows(const QModelIndex& group) const
{
    const Item it = item(group);
    return it.kind == Item::Group ? it.node->rows : std::vector<int>();
}

data::Variant GridModel::groupSummaryValue(const QModelIndex& group, int column) const
{
    const Item it = item(group);
    if (it.kind != Item::Group || column < 0 || column >= static_cast<int>(columns_.size()))
        return {};
    Node& g = *it.node;
    // An empty vector marks sums not worked out yet, the state onRowChanged() restores. All
    // columns are computed in one go, over every source row of the group, subgroups included, and
    // from the column's own field; footerField applies to the grid's footer.
    if (g.sums.empty()) {
        g.sums.resize(columns_.size());
        for (std::size_t c = 0; c < columns_.size(); ++c)
            g.sums[c] = computeSummary(*source_, fieldOfColumn_[c], columns_[c].groupFooter.kind, &g.rows);
    }
    return g.sums[static_cast<std::size_t>(column)];
}

std::vector<int> GridModel::rowsInViewOrder() const
{
    std::vector<int> rows;
    if (!source_)
        return rows;
    if (!grouped()) {
        if (filtered())
            return shownRows_;
        rows.resize(static_cast<std::size_t>(source_->rowCount()));
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    for (const auto& g : groups_)
        rows.insert(rows.end(), g->rows.begin(), g->rows.end());
    return rows;
}

data::Variant GridModel::summaryValue(int column) const
{
    if (!summariesValid_) {
        // Built for all columns at once and kept until summariesValid_ is cleared. Under a filter
        // only the shown rows are passed on; a null list stands for all rows.
        summaries_.assign(columns_.size(), data::Variant());
        for (std::size_t i = 0; i < columns_.size(); ++i)
            if (source_ && columns_[i].footer.kind != SummaryKind::None)
                summaries_[i] = computeSummary(*source_, footerFieldFor(*source_, columns_[i]), columns_[i].footer.kind,
                                               filtered() ? &shownRows_ : nullptr);
        summariesValid_ = true;
    }
    return column >= 0 && column < static_cast<int>(summaries_.size()) ? summaries_[static_cast<std::size_t>(column)] : data::Variant();
}

QString GridModel::summaryText(int column) const
{
    if (column < 0 || column >= static_cast<int>(columns_.size()) || columns_[static_cast<std::size_t>(column)].footer.kind == SummaryKind::None)
        return {};
    // The qualifier is needed because this method hides the free function of the same name.
    return grid::summaryText(summaryValue(column), columns_[static_cast<std::size_t>(column)].footer);
}

GridModel::Item GridModel::item(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    // The pointer names the parent, not the row itself. Null means top level: a group when
    // grouped, else a record. A master node means a detail row. A group node means a record if it
    // has no subgroups, else a subgroup. The row number is used unchecked, so it must come from an
    // index made by this model.
    auto* parent = static_cast<Node*>(index.internalPointer());
    const auto row = static_cast<std::size_t>(index.row());
    if (!parent)
        return grouped() ? Item{Item::Group, groups_[row].get()} : Item{Item::Row, nullptr, sourceRowAt(index.row())};
    if (parent->kind == Node::Kind::Master)
        return Item{Item::Detail, parent, -1, index.row()};
    return parent->groups.empty() ? Item{Item::Row, nullptr, parent->rows[row]} : Item{Item::Group, parent->groups[row].get()};
}

GridModel::Node* GridModel::masterNode(int sourceRow) const
{
    // Created on first request and then reused, so that indexes of the same master's items share
    // one pointer; Qt compares indexes by it.
    auto& node = masters_[sourceRow];
    if (!node) {
        node = std::make_unique<Node>(Node::Kind::Master);
        node->sourceRow = sourceRow;
        // The node stores its master's place, under a group or in the filtered list, so that
        // parent() can lead from an item back to the master.
        if (grouped())
            std::tie(node->parent, node->row) = rowPlace_[static_cast<std::size_t>(sourceRow)];
        else
            node->row = positionOf(sourceRow);
    }
    return node.get();
}

QModelIndex GridModel::indexOfRow(int sourceRow, int column) const
{
    if (!source_ || sourceRow < 0 || sourceRow >= source_->rowCount() || column < 0 || column >= columnCount())
        return {};
    if (!grouped()) {
        const int position = positionOf(sourceRow);
        return position < 0 ? QModelIndex() : createIndex(position, column, nullptr);
    }
    const auto& [group, row] = rowPlace_[static_cast<std::size_t>(sourceRow)];
    // A null group means the row is filtered out and has no index.
    return group ? createIndex(row, column, group) : QModelIndex();
}

int GridModel::masterRow(const QModelIndex& index) const
{
    const Item it = item(index);
    // A detail item answers with its master's row; a group row belongs to no single record and
    // gives -1.
    return it.kind == Item::Row ? it.sourceRow : it.kind == Item::Detail ? it.node->sourceRow : -1;
}

bool GridModel::isDetail(const QModelIndex& index) const { return item(index).kind == Item::Detail; }
bool GridModel::isGroup(const QModelIndex& index) const { return item(index).kind == Item::Group; }

QModelIndex GridModel::index(int row, int column, const QModelIndex& parent) const
{
    // rowCount(parent) also refuses parents outside column 0 and, for a record, may read its
    // detail rows, so making a child index can run the detail query.
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount(parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, nullptr);
    const Item p = item(parent);
    if (p.kind == Item::Group)
        return createIndex(row, column, p.node);
    if (p.kind == Item::Row)
        return createIndex(row, column, masterNode(p.sourceRow));
    return {};
}

QModelIndex GridModel::parent(const QModelIndex& child) const
{
    const auto* node = child.isValid() ? static_cast<Node*>(child.internalPointer()) : nullptr;
    // The node is the parent, so its stored row and its own parent make the index. Column 0 is
    // used because only that column has children.
    return node ? createIndex(node->row, 0, node->parent) : QModelIndex();
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    if (!source_)
        return 0;
    if (!parent.isValid())
        return grouped() ? static_cast<int>(groups_.size()) : shownRowCount();
    if (parent.column() != 0)
        return 0;
    const Item p = item(parent);
    if (p.kind == Item::Group)
        return static_cast<int>(p.node->groups.empty() ? p.node->rows.size() : p.node->groups.size());
    if (p.kind == Item::Row) {
        const GridRowSource* rows = detailRows(p.sourceRow);
        // One row for the titles, one for each item and perhaps one for the footer: three items
        // with a footer give 5. A master without items still shows the title row, while a null row
        // source gives no children.
        return rows ? rows->rowCount() + 1 + (detailHasFooter() ? 1 : 0) : 0;
    }
    return 0;
}

int GridModel::columnCount(const QModelIndex&) const
{
    // Detail rows share the column range with the records, so the wider level decides. Five grid
    // columns, seven shown detail columns and the selection column make 8.
    return selectionOffset() + std::max(static_cast<int>(columns_.size()), static_cast<int>(detailVisible_.size()));
}

bool GridModel::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return rowCount() > 0;
    if (parent.column() != 0)
        return false;
    const Item p = item(parent);
    // Answers true for a record without reading its items, so drawing the expand marks does not
    // run the detail query for each row.
    return p.kind == Item::Group || (p.kind == Item::Row && detail_.active());
}

const GridColumn* GridModel::gridColumnAt(int modelColumn) const
{
    const int c = gridColumn(modelColumn);
    return c >= 0 && c < static_cast<int>(columns_.size()) ? &columns_[static_cast<std::size_t>(c)] : nullptr;
}

bool GridModel::isDetailDataRow(const Item& it) const
{
    // Detail row 0 holds the titles, 1 to n the items and n + 1 the footer; item k is therefore
    // row k - 1 of the detail source.
    if (it.kind != Item::Detail || it.detailRow <= 0)
        return false;
    const GridRowSource* rows = detailRows(it.node->sourceRow);
    return rows && it.detailRow <= rows->rowCount();
}

const GridColumn& GridModel::detailColumnAt(int k) const
{
    // Throws when k is out of range, unlike detailColumn(), which returns null for a model column
    // the detail level does not fill.
    return detail_.columns.at(static_cast<std::size_t>(detailVisible_.at(static_cast<std::size_t>(k))));
}

bool GridModel::detailHasFooter() const
{
    for (int k : detailVisible_)
        if (detail_.columns[static_cast<std::size_t>(k)].footer.kind != SummaryKind::None && detail_.columns[static_cast<std::size_t>(k)].footer.visible)
            return true;
    return false;
}

const GridColumn* GridModel::detailColumn(int modelColumn) const
{
    const int c = gridColumn(modelColumn);
    if (c < 0 || c >= static_cast<int>(detailVisible_.size()))
        return nullptr;
    return &detail_.columns[static_cast<std::size_t>(detailVisible_[static_cast<std::size_t>(c)])];
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const Item it = item(index);
    if (!source_ || it.kind == Item::None)
        return {};
    // Style roles are answered before the split by kind, as styleData() deals with group and band
    // rows itself.
    if (role == Qt::ForegroundRole || role == Qt::BackgroundRole || role == Qt::FontRole)
        return styleData(index, it, role);
    if (role == GroupRole)
        return it.kind == Item::Group;
    if (role == Qt::ToolTipRole) {
        if (!OnCellHint || it.kind != Item::Row)
            return {};
        const QString hint = OnCellHint(GridCell{GridRecord(source_, it.sourceRow), gridColumnAt(index.column()), false, false});
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    if (it.kind == Item::Group)
        return groupData(*it.node, index.column(), role);
    if (it.kind == Item::Detail)
        return detailData(it, index.column(), role);
    // The selection column answers with its tick alone and has no text or value from the source.
    if (isSelectionColumn(index))
        return role == Qt::CheckStateRole ? QVariant(isRowSelected(it.sourceRow) ? Qt::Checked : Qt::Unchecked) : QVariant();
    const GridColumn* col = gridColumnAt(index.column());
    if (!col)
        return {};
    QVariant value = cellData(*source_, it.sourceRow, *col, fieldOfColumn(gridColumn(index.column())), role);
    // The hook gets the formatted text and may replace it. Check-box cells are left out because
    // they show no text.
    if (role == Qt::DisplayRole && OnCellText && !col->checkBox) {
        QString text = value.toString();
        OnCellText(GridCell{GridRecord(source_, it.sourceRow), col, false, false}, text);
        return text;
    }
    return value;
}

// A group row: "Caption: value" in the first column shown, the group summaries in theirs.
QVariant GridModel::groupData(const Node& group, int modelColumn, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return {};
    const GridColumn& by = columns_[static_cast<std::size_t>(group.column)];
    // The caption takes precedence in this column, so a group sum configured for it is not shown.
    // A column titled City and a key Rome read "City: Rome".
    if (modelColumn == groupCaptionColumn_) {
        if (role != Qt::DisplayRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return by.title() + QStringLiteral(": ")
            + shownText(*source_, group.key, by, fieldOfColumn(group.column));
    }
    const GridColumn* col = gridColumnAt(modelColumn);
    if (!col || col->groupFooter.kind == SummaryKind::None)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(col->alignment ? col->alignment : Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    // groupSummaryValue() expects an index, so the group's own is made again from its node.
    const QModelIndex self = createIndex(group.row, 0, group.parent);
    return grid::summaryText(groupSummaryValue(self, gridColumn(modelColumn)), col->groupFooter);
}

QVariant GridModel::detailData(const Item& it, int modelColumn, int role) const
{
    const GridRowSource* rows = detailRows(it.node->sourceRow);
    if (!rows)
        return {};
    // The caption and footer rows are bands across the whole row, under the master's columns past
    // the item's own too.
    const bool caption = it.detailRow == 0;
    const bool footer = it.detailRow > rows->rowCount();
    // These two roles are answered before the column is looked up, so they also work in cells
    // beyond the detail level's last column, which the delegate may ask about.
    if (role == DetailCaptionRole || role == DetailFooterRole)
        return role == DetailCaptionRole ? caption : footer;
    const GridColumn* col = detailColumn(modelColumn);
    if (!col)
        return {};
    if (caption)
        return role == Qt::DisplayRole ? QVariant(col->title()) : QVariant();
    if (footer) {
        // The footer row: the column's summary over the master's detail rows.
        if (col->footer.kind == SummaryKind::None || !col->footer.visible)
            return {};
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(col->alignment ? col->alignment : Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        if (role != Qt::DisplayRole)
            return {};
        // Worked out on each request, not cached as the grid's own footer is.
        return grid::summaryText(computeSummary(*rows, footerFieldFor(*rows, *col), col->footer.kind), col->footer);
    }
    return cellData(*rows, it.detailRow - 1, *col, fieldFor(*rows, *col), role);
}

QVariant GridModel::cellData(const GridRowSource& rows, int row, const GridColumn& col, int field, int role) const
{
    // A column whose field the source lacks shows an empty cell in each role.
    if (field < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return col.checkBox ? QVariant() : QVariant(shownText(rows, rows.value(row, field), col, field));
    case ValueRole:
        return rows.value(row, field);
    case Qt::EditRole:
        // The editor gets the value without the column's display pattern, so the text it returns
        // can be read by parseCellText().
        return cellText(rows.value(row, field), rows.fieldType(field), QString());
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
    const Item it = item(index);
    if (!OnCustomDrawCell || !source_)
        return style;
    if (it.kind == Item::Row)
        OnCustomDrawCell(GridCell{GridRecord(source_, it.sourceRow), gridColumnAt(index.column()), false, selected}, style);
    else if (isDetailDataRow(it))
        OnCustomDrawCell(GridCell{GridRecord(detailRows(it.node->sourceRow), it.detailRow - 1), detailColumn(index.column()), true, selected}, style);
    return style;
}

QVariant GridModel::styleData(const QModelIndex& index, const Item& it, int role) const
{
    if (it.kind == Item::Group || (it.kind == Item::Detail && !isDetailDataRow(it))) {
        // Group rows, detail titles and detail footers share the bold font and button colour,
        // matching what paintDetail() draws for a band.
        if (role == Qt::FontRole)
            return boldFont();
        return role == Qt::BackgroundRole ? QVariant(QPalette().color(QPalette::Button)) : QVariant();
    }
    const GridCellStyle style = cellStyle(index, false);
    if (role == Qt::ForegroundRole)
        return style.textColor.isValid() ? QVariant(style.textColor) : QVariant();
    if (role == Qt::BackgroundRole)
        return style.background.isValid() ? QVariant(style.background) : QVariant();
    // With no flag set, no font is returned, so the view's own stays untouched.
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
    const Item it = item(index);
    // The editable flag is set only where a grid or detail column exists, which is what allows the
    // column pointer to be dereferenced below.
    if (source_ && role == Qt::EditRole && (flags(index) & Qt::ItemIsEditable)) {
        if (it.kind == Item::Detail) {
            GridRowSource* rows = detailRows(it.node->sourceRow);
            const GridColumn* col = detailColumn(index.column());
            return rows && col && writeText(*rows, it.detailRow - 1, *col, fieldFor(*rows, *col), value.toString());
        }
        return writeText(*source_, it.sourceRow, *gridColumnAt(index.column()), fieldOfColumn(gridColumn(index.column())), value.toString());
    }
    if (!source_ || role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    // A tick in the selection column changes the set of selected rows and writes nothing to the
    // source, so it must be told apart before a column and field are looked up.
    if (isSelectionColumn(index)) {
        setRowSelected(it.sourceRow, checked);
        return true;
    }
    if (it.kind == Item::Detail) {
        GridRowSource* rows = detailRows(it.node->sourceRow);
        const GridColumn* col = detailColumn(index.column());
        return rows && col && writeCheck(*rows, it.detailRow - 1, *col, fieldFor(*rows, *col), checked);
    }
    return writeCheck(*source_, it.sourceRow, *gridColumnAt(index.column()), fieldOfColumn(gridColumn(index.column())), checked);
}

bool GridModel::writeCheck(GridRowSource& rows, int row, const GridColumn& col, int field, bool checked)
{
    // A tick stores one of the column's two configured texts, which cellData() compares with
    // checkedValue when the cell is read back.
    return field >= 0 && rows.setValue(row, field, checked ? col.checkedValue : col.uncheckedValue);
}

bool GridModel::writeText(GridRowSource& rows, int row, const GridColumn& col, int field, const QString& text)
{
    if (field < 0)
        return false;
    data::Variant value;
    // Text that cannot be parsed is reported by signal and refused, so the exception does not
    // travel up into Qt's editing code.
    try {
        value = parseCellText(text, rows.fieldType(field));
    } catch (const std::exception& e) {
        emit cellEditRefused(QString::fromUtf8(e.what()));
        return false;
    }
    // The hook sees the parsed value, not the typed text. An empty answer accepts it; any other
    // text is passed on as the reason, and nothing is written.
    if (OnValidateCell) {
        const QString error = OnValidateCell(GridRecord(&rows, row), col, value);
        if (!error.isEmpty()) {
            emit cellEditRefused(error);
            return false;
        }
    }
    return rows.setValue(row, field, value);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    const Item it = item(index);
    if (it.kind == Item::None)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Returned before the read-only test, so rows can still be ticked for selection in a read-only
    // grid.
    if (isSelectionColumn(index))
        return f | Qt::ItemIsUserCheckable;
    const GridColumn* col = it.kind == Item::Row ? gridColumnAt(index.column())
        : isDetailDataRow(it) ? detailColumn(index.column())
                                                      : nullptr;
    // Both the column and the grid must allow editing. A check-box column is made checkable
    // instead of editable, so no text editor opens on it.
    if (col && !col->readOnly && !readOnly_)
        f |= col->checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractItemModel::headerData(section, orientation, role);
    // Returning a blank title for a section without a column, as the selection column is, avoids
    // the section number the base class would supply.
    const GridColumn* col = gridColumnAt(section);
    if (!col)
        return QString();
    // A carriage return in a caption starts the title's second line.
    QString titulo = col->title();
    return titulo.replace(QChar(13), QChar(10));
}

} // namespace grid
KW_NS_END
