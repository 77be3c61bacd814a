/*
 * Puts a tree, two frozen side views, a band header, a footer and a filter bar around one
 * GridModel. Column settings live in the model's columns: applyColumns() carries them to the
 * header's sections, and widths the user drags are written back. The current row travels both
 * ways, from the source through syncFromSource() and from the tree through onCurrentChanged(),
 * with syncing_ keeping one from setting off the other. Grid columns and header sections are
 * numbered differently, so modelColumn() and gridColumn() convert between them.
 */
#include "platform/grid/GridView.h"

#include "platform/grid/FilterHeader.h"
#include "platform/grid/FrozenColumns.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/HeaderStrip.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

KW_NS_BEGIN
namespace grid {
namespace {

constexpr int kSelectionColumnWidth = 24;

// Columns made from the rows' fields (a grid without columns of its own design) widen to what the
// texts of their first rows need, so that a date or a code shows whole; they never narrow again,
// and take at most 400 pixels.
void fitAutoColumns(GridModel* model_, const QTreeView* tree_)
{
    if (!model_->autoColumns() || !model_->source())
        return;
    constexpr int kRowsMeasured = 200;
    constexpr int kWidest = 400;
    const QFontMetrics text(tree_->font());
    // Room beside the text: the style's focus margin plus one pixel on both sides, and 4 more. A
    // focus margin of 2 gives 2 * (2 + 1) + 4 = 10 pixels.
    const int margin = 2 * (tree_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree_) + 1) + 4;
    // The limit keeps the cost of a reset the same however many rows the source has.
    const int rows = std::min(model_->rowCount(), kRowsMeasured);
    for (int c = 0; c < static_cast<int>(model_->columns().size()); ++c) {
        GridColumn& col = model_->column(c);
        const int section = model_->modelColumn(c);
        int needed = 0;
        for (int r = 0; r < rows; ++r)
            needed = std::max(needed, text.horizontalAdvance(model_->index(r, section).data(Qt::DisplayRole).toString()) + margin);
        // The cap holds for the measured need, not for a width already set: a column 80 wide
        // needing 620 becomes 400, while one 500 wide stays 500.
        col.width = std::max(col.width, std::min(needed, kWidest));
    }
}

} // namespace

GridView::GridView(QWidget* parent)
    : QWidget(parent), model_(new GridModel(this)), tree_(new QTreeView(this))
{
    tree_->setHeader(new FilterHeader(model_, tree_));
    tree_->setModel(model_);
    tree_->setItemDelegate(new GridDelegate(model_, tree_, tree_));
    // Lets the tree lay out rows without measuring each of them, which holds only while the rows
    // share one height.
    tree_->setUniformRowHeights(true);
    tree_->setRootIsDecorated(false);
    tree_->setItemsExpandable(false);
    // The tree must not sort on its own: a title click is reported through titleClicked(), and the
    // order shown comes from the columns.
    tree_->setSortingEnabled(false);
    // Only cells of editable columns open an editor (see GridModel::flags).
    tree_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tree_->installEventFilter(this);
    // Focusing the grid (by code, or the form's focus rules) focuses its rows.
    setFocusProxy(tree_);
    // The form runtime's Enter rule leaves Enter to the grid (next column, see eventFilter).
    tree_->setProperty("kwHandlesEnter", true);
    // Fetched after setHeader() above, which replaced the header the tree was created with.
    QHeaderView* header = tree_->header();
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
    header->setSortIndicatorShown(false);

    // The side views and the band header keep the address of bands_, so setBands() must assign
    // into that member and not put another list in its place.
    frozen_ = new FrozenColumns(tree_, model_, &bands_);
    frozenRight_ = new FrozenColumns(tree_, model_, &bands_, FrozenColumns::Side::Right);
    bandHeader_ = new BandHeader(tree_, model_, {frozen_, frozenRight_}, &bands_, this);
    footer_ = new GridFooter(tree_, model_, {frozen_, frozenRight_}, this);
    filterBar_ = new QWidget(this);
    filterBar_->setObjectName(QStringLiteral("kwFilterBar"));
    filterLabel_ = new QLabel(filterBar_);
    auto* clear = new QToolButton(filterBar_);
    clear->setObjectName(QStringLiteral("kwClearFilter"));
    clear->setText(QStringLiteral("Limpar filtro"));
    clear->setToolTip(QStringLiteral("Mostrar todas as linhas"));
    connect(clear, &QToolButton::clicked, this, &GridView::clearColumnFilters);
    auto* bar = new QHBoxLayout(filterBar_);
    bar->setContentsMargins(4, 1, 4, 1);
    bar->addWidget(clear);
    bar->addWidget(filterLabel_, 1);
    // Hidden until onFiltersChanged() has a filter to describe.
    filterBar_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bandHeader_);
    layout->addWidget(tree_, 1);
    layout->addWidget(footer_);
    layout->addWidget(filterBar_);

    connect(model_, &GridModel::currentRowChanged, this, &GridView::syncFromSource);
    // The order counts: widths are measured first, then sent to the header, then the current row
    // is set again, since a reset clears the tree's current index. Last, a current row hidden by a
    // filter gives way to one that is shown.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        fitAutoColumns(model_, tree_);
        applyColumns();
        if (source())
            syncFromSource(source()->currentRow());
        focusShownRow();
    });
    connect(model_, &GridModel::filtersChanged, this, &GridView::onFiltersChanged);
    for (QTreeView* view : {tree_, frozen_->view(), frozenRight_->view()})
        if (auto* titles = qobject_cast<FilterHeader*>(view->header()))
            connect(titles, &FilterHeader::filterButtonClicked, this, [this, titles](int section) { showFilterList(titles, section); });
    // This selection model was made by setModel() above; setting another model on the tree would
    // leave this connection behind.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // Row moves and rows read again keep the column; only a real move is reported.
                if (current.isValid() && current.column() != focusedSection_) {
                    // While focusedSection_ is still negative the column is the first one focused,
                    // which is remembered but not reported.
                    const bool moved = focusedSection_ >= 0;
                    focusedSection_ = current.column();
                    if (moved)
                        emit focusedColumnChanged(focusedFieldName());
                }
                onCurrentChanged(current);
            });
    // Focus passing between widgets inside the grid, such as from the tree to a child editor, has
    // both ends inside and reports nothing.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const bool wasIn = old && isAncestorOf(old);
        const bool isIn = now && isAncestorOf(now);
        if (isIn && !wasIn)
            emit entered();
        else if (wasIn && !isIn)
            emit exited();
    });
    for (QTreeView* view : {tree_, frozen_->view(), frozenRight_->view()}) {
        connect(view, &QAbstractItemView::doubleClicked, this, &GridView::onDoubleClicked);
        connect(view->header(), &QHeaderView::sectionClicked, this, &GridView::onSectionClicked);
    }
    // The side views take keys as the tree does, so they need the same event filter and the same
    // Enter mark.
    for (FrozenColumns* fixed : {frozen_, frozenRight_}) {
        fixed->view()->installEventFilter(this);
        fixed->view()->setProperty("kwHandlesEnter", true);
    }
    connect(header, &QHeaderView::sortIndicatorChanged, this, &GridView::refreshSortIndicator);
    // A move can take the tree (and its indentation) to another column.
    connect(header, &QHeaderView::sectionMoved, this, [this] {
        // With automatic widths applyColumns() would resize the sections to the columns' own
        // widths, so only the caption is placed.
        if (!autoWidth_)
            applyColumns();
        else
            placeGroupCaption();
    });
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        const int c = model_->gridColumn(section);
        if (autoWidth_)
            return;  // the grid's share, not the column's own width
        // Hiding a column shrinks its section to nothing: the column keeps its width for when it
        // shows again (its band switched back on).
        if (size == 0)
            return;
        // Takes off the indentation that applyColumns() adds, or the column would grow with each
        // round. A section dragged to 130 with an indentation of 40 stores 90, and applying it
        // gives 130 again.
        if (c >= 0 && c < static_cast<int>(columns().size()))
            model_->column(c).width = std::max(size - treeIndent(section), 0);
    });
    updateDecorations();
}

GridView::~GridView() = default;

void GridView::setMultiSelect(bool on)
{
    if (on == multiSelect_)
        return;
    multiSelect_ = on;
    const auto mode = on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    tree_->setSelectionMode(mode);
    for (FrozenColumns* fixed : {frozen_, frozenRight_})
        fixed->view()->setSelectionMode(mode);
    // The connection stays when multiple selection is switched off, where mirrorViewSelection()
    // does nothing; UniqueConnection keeps a later switch on from adding a second one.
    if (on)
        connect(tree_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &GridView::mirrorViewSelection,
                Qt::UniqueConnection);
}

// The rows the user selected in the view are the grid's selected rows.
void GridView::mirrorViewSelection()
{
    // mirroringSelection_ is set while either side is copied to the other, so that the change made
    // here does not come back as a new one.
    if (!multiSelect_ || mirroringSelection_)
        return;
    mirroringSelection_ = true;
    // The marks are rebuilt from nothing, so a row marked in the model but not selected in the
    // tree loses its mark. Detail rows and group captions are passed over, as marks belong to
    // master rows.
    model_->selectAll(false);
    for (const QModelIndex& index : tree_->selectionModel()->selectedRows())
        if (!model_->isDetail(index) && !model_->isGroup(index))
            model_->setRowSelected(model_->masterRow(index), true);
    mirroringSelection_ = false;
}

void GridView::setRowSelected(int row, bool selected)
{
    model_->setRowSelected(row, selected);
    // In single selection the marks live in the model alone and the tree's selected row is left as
    // it is.
    if (!multiSelect_ || mirroringSelection_)
        return;
    // Without the flag the tree's selectionChanged would run mirrorViewSelection() and rebuild
    // every mark for the sake of one row.
    mirroringSelection_ = true;
    tree_->selectionModel()->select(model_->indexOfRow(row, 0),
                                    (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
    mirroringSelection_ = false;
}

void GridView::selectAll(bool selected)
{
    model_->selectAll(selected);
    if (!multiSelect_ || mirroringSelection_)
        return;
    // As in setRowSelected(), the model has its marks already and the tree only follows.
    mirroringSelection_ = true;
    if (selected)
        tree_->selectAll();
    else
        tree_->clearSelection();
    mirroringSelection_ = false;
}

void GridView::setSource(GridRowSource* source)
{
    model_->setSource(source);
}

void GridView::setColumns(std::vector<GridColumn> columns)
{
    // The model goes first: the steps after it read the new columns from there.
    model_->setColumns(std::move(columns));
    arrangeBands();
    refreshSortIndicator();
    updateDecorations();
}

bool GridView::bandVisible(int band) const
{
    // A band number outside the list counts as visible, so a column without a band is never hidden
    // on a band's account.
    return band < 0 || band >= static_cast<int>(bands_.size()) || bands_[static_cast<std::size_t>(band)].visible;
}

void GridView::setBandVisible(int band, bool visible)
{
    if (band < 0 || band >= static_cast<int>(bands_.size()))
        return;
    // The columns' own visible flags stay as they are, so switching the band on again brings back
    // just the columns that were shown in it.
    bands_[static_cast<std::size_t>(band)].visible = visible;
    applyColumns();
    refreshFixedColumns();
    updateDecorations();
}

void GridView::setBands(std::vector<GridBand> bands)
{
    bands_ = std::move(bands);
    arrangeBands();
    updateDecorations();
}

void GridView::applyColumns()
{
    const bool expandable = model_->detailLevel().active() || model_->grouped();
    tree_->setRootIsDecorated(expandable);
    tree_->setItemsExpandable(expandable);
    QHeaderView* header = tree_->header();
    const auto& cols = columns();
    for (std::size_t c = 0; c < cols.size(); ++c)
        tree_->setColumnHidden(model_->modelColumn(static_cast<int>(c)), !cols[c].visible || !bandVisible(cols[c].band));
    // Must stand between the two loops: the caption needs to know which columns are hidden, and
    // treeIndent() below depends on the tree position set here.
    placeGroupCaption();
    if (model_->selectionColumnVisible())
        header->resizeSection(0, kSelectionColumnWidth + treeIndent(0));
    for (std::size_t c = 0; c < cols.size(); ++c) {
        const int section = model_->modelColumn(static_cast<int>(c));
        header->resizeSection(section, cols[c].width + treeIndent(section));
    }
}

// The column holding the tree also holds the indentation of nested rows, on top of its own width:
// the selection column, or the caption's column of a grouped grid (a grid with only a detail level
// keeps its first column's width).
int GridView::treeIndent(int section) const
{
    if (section != tree_->treePosition() || !tree_->rootIsDecorated() || !(model_->grouped() || model_->selectionColumnVisible()))
        return 0;
    // One step for each grouping level and one more for the rows beneath: two grouped columns with
    // an indentation of 20 give (2 + 1) * 20 = 60 pixels.
    const int depth = static_cast<int>(model_->groupColumns().size()) + 1;
    return depth * tree_->indentation();
}

// Columns of a band stay together, left-fixed bands first, in the bands' order; the selection
// column leads. Columns without a band follow the scrolling bands; right-fixed bands close the row.
void GridView::arrangeBands()
{
    applyColumns();
    // Without bands the sections keep the order they have, whether dragged by the user or
    // restored.
    if (bands_.empty()) {
        placeGroupCaption();
        refreshFixedColumns();
        return;
    }
    const auto& cols = columns();
    std::vector<int> order(cols.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // Sorts by side, then band number, then column number. If band 0 scrolls and band 1 is fixed
    // left, column 0 in band 0 gets (1, 0, 0), column 1 in band 1 gets (0, 1, 1) and column 2
    // without a band gets (2, 0, 2), so the order is 1, 0, 2. An unknown band number ranks as no
    // band, and fixedLeft wins when both sides are set.
    auto bandRank = [this, &cols](int c) {
        const int b = cols[static_cast<std::size_t>(c)].band;
        const bool known = b >= 0 && b < static_cast<int>(bands_.size());
        const GridBand* band = known ? &bands_[static_cast<std::size_t>(b)] : nullptr;
        const int side = !band ? 2 : band->fixedLeft ? 0 : band->fixedRight ? 3 : 1;
        return std::make_tuple(side, known ? b : 0, c);
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return bandRank(a) < bandRank(b); });
    QHeaderView* header = tree_->header();
    const int offset = model_->selectionColumnVisible() ? 1 : 0;
    // Filling the places from the left means a move never disturbs those already filled. The
    // visual index is read anew each time, because the moves shift the sections still waiting.
    for (std::size_t v = 0; v < order.size(); ++v) {
        const int section = model_->modelColumn(order[v]);
        header->moveSection(header->visualIndex(section), static_cast<int>(v) + offset);
    }
    placeGroupCaption();
    refreshFixedColumns();
}

void GridView::refreshFixedColumns()
{
    frozen_->refresh();
    frozenRight_->refresh();
}

// Group captions go to the first column shown, after the selection column.
void GridView::placeGroupCaption()
{
    const QHeaderView* header = tree_->header();
    // Goes by visual order, so a column dragged to the front takes the caption over. If no column
    // is shown, caption and tree position stay where they were.
    for (int v = 0; v < header->count(); ++v) {
        const int section = header->logicalIndex(v);
        if (!header->isSectionHidden(section) && !(model_->selectionColumnVisible() && section == 0)) {
            model_->setGroupCaptionColumn(section);
            // The tree's expand marks and indentation go with the caption: in a hidden column
            // (the grouped-by columns usually are) they would not be drawn nor clickable.
            tree_->setTreePosition(model_->selectionColumnVisible() ? 0 : section);
            return;
        }
    }
}

void GridView::updateDecorations()
{
    bandHeader_->setVisible(banded());
    // The wish alone does not show the footer. Hiding a column can take away the last visible
    // summary, which is why changes of visibility end in this method.
    footer_->setVisible(footerWanted_ && footer_->hasVisibleSummaries());
    bandHeader_->update();
    footer_->update();
}

int GridView::sectionOf(const QString& fieldName) const
{
    const int c = columnOfField(fieldName);
    return c < 0 ? -1 : model_->modelColumn(c);
}

void GridView::setColumnVisible(const QString& fieldName, bool visible)
{
    const int c = columnOfField(fieldName);
    if (c < 0)
        return;
    // The flag is kept even when the column's band is hidden; the column then stays out of sight
    // and shows once the band does.
    model_->column(c).visible = visible;
    tree_->setColumnHidden(model_->modelColumn(c), !visible || !bandVisible(columns()[static_cast<std::size_t>(c)].band));
    updateDecorations();
}

bool GridView::columnVisible(const QString& fieldName) const
{
    const int section = sectionOf(fieldName);
    // Answers for what is on screen: a column whose own flag is set but whose band is hidden
    // counts as not visible. An unknown field does too.
    return section >= 0 && !tree_->isColumnHidden(section);
}

void GridView::setColumnCaption(const QString& fieldName, const QString& caption)
{
    const int c = columnOfField(fieldName);
    if (c < 0)
        return;
    model_->column(c).caption = caption;
    // The caption was written straight into the column, so the model's signal is sent from here to
    // make the headers read the title again.
    emit model_->headerDataChanged(Qt::Horizontal, model_->modelColumn(c), model_->modelColumn(c));
}

void GridView::setColumnWidth(const QString& fieldName, int width)
{
    const int section = sectionOf(fieldName);
    // The sectionResized handler stores the new width in the column. In the column that holds the
    // tree, the width given here includes the indentation.
    if (section >= 0)
        tree_->header()->resizeSection(section, width);
}

int GridView::columnWidth(const QString& fieldName) const
{
    const int section = sectionOf(fieldName);
    // A hidden column gives 0 as well, since its section has no size.
    return section < 0 ? 0 : tree_->header()->sectionSize(section);
}

std::vector<int> GridView::columnsInViewOrder() const
{
    const QHeaderView* header = tree_->header();
    std::vector<int> order;
    for (int v = 0; v < header->count(); ++v) {
        // The selection column is no grid column and drops out by the range test. Hidden columns
        // stay in the list; callers that want only shown ones test for that themselves.
        const int c = model_->gridColumn(header->logicalIndex(v));
        if (c >= 0 && c < static_cast<int>(columns().size()))
            order.push_back(c);
    }
    return order;
}

QStringList GridView::visibleFieldNames() const
{
    QStringList names;
    for (int c : columnsInViewOrder())
        if (!tree_->isColumnHidden(model_->modelColumn(c)))
            names << columns()[static_cast<std::size_t>(c)].fieldName;
    return names;
}

void GridView::setSelectionColumnVisible(bool visible)
{
    // The selection column takes section 0 when shown, so widths, band order and caption must be
    // laid out again after the switch.
    model_->setSelectionColumnVisible(visible);
    arrangeBands();
}

data::Variant GridView::summaryValue(const QString& fieldName) const
{
    return model_->summaryValue(columnOfField(fieldName));
}

QString GridView::summaryText(const QString& fieldName) const
{
    return model_->summaryText(columnOfField(fieldName));
}

void GridView::setFooterText(const QString& text)
{
    footer_->setLeadingText(text);
    updateDecorations();
}

QString GridView::footerText() const
{
    return footer_->leadingText();
}

void GridView::setFooterVisible(bool visible)
{
    // Kept as a wish, so that a footer without visible summaries appears by itself once one of
    // their columns is shown.
    footerWanted_ = visible;
    updateDecorations();
}

void GridView::setSortOrder(const QString& fieldName, SortOrder order)
{
    const int c = columnOfField(fieldName);
    if (c < 0)
        return;
    // Records the order and shows it in the title; no rows are put in order here. Other columns
    // keep their own orders.
    model_->column(c).sortOrder = order;
    refreshSortIndicator();
}

SortOrder GridView::sortOrder(const QString& fieldName) const
{
    const int c = columnOfField(fieldName);
    return c < 0 ? SortOrder::None : columns()[static_cast<std::size_t>(c)].sortOrder;
}

// The title shows the first sorted column's order; the header's own flipping on click is undone.
void GridView::refreshSortIndicator()
{
    QHeaderView* header = tree_->header();
    // The header's sortIndicatorChanged leads back to this method, so setting the indicator with
    // signals on would call it again from within.
    const QSignalBlocker block(header);
    const auto& cols = columns();
    // The first sorted column is the one with the lowest column number, wherever it stands in the
    // view.
    for (std::size_t c = 0; c < cols.size(); ++c) {
        if (cols[c].sortOrder == SortOrder::None)
            continue;
        header->setSortIndicatorShown(true);
        header->setSortIndicator(model_->modelColumn(static_cast<int>(c)),
                                 cols[c].sortOrder == SortOrder::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        header->viewport()->update();
        refreshFixedColumns();
        return;
    }
    header->setSortIndicatorShown(false);
    header->viewport()->update();
    refreshFixedColumns();
}

void GridView::onSectionClicked(int section)
{
    // The click may already have flipped the header's arrow; it is put back before titleClicked()
    // goes out, so that a handler starts from the order the columns hold.
    refreshSortIndicator();
    const int c = model_->gridColumn(section);
    if (c < 0 || c >= static_cast<int>(columns().size()))
        return;
    clickedTitle_ = columns()[static_cast<std::size_t>(c)].fieldName;
    emit titleClicked(clickedTitle_);
}

void GridView::onDoubleClicked(const QModelIndex& index)
{
    if (model_->masterRow(index) < 0 || model_->isDetail(index))
        return;
    const int c = model_->gridColumn(index.column());
    const bool known = c >= 0 && c < static_cast<int>(columns().size());
    // A double click on the selection column still reports its row, with an empty field name.
    emit cellDoubleClicked(model_->masterRow(index), known ? columns()[static_cast<std::size_t>(c)].fieldName : QString());
}

const GridDetailLevel& GridView::detailLevel() const { return model_->detailLevel(); }

void GridView::setDetailLevel(GridDetailLevel level)
{
    model_->setDetailLevel(std::move(level));
    // A detail level makes rows expandable; applyColumns(), called from here, switches the expand
    // marks to match.
    arrangeBands();
}

void GridView::setGroupIndex(const QString& fieldName, int groupIndex)
{
    const int c = columnOfField(fieldName);
    if (c < 0)
        return;
    // Works on a copy that goes back through setColumns(), so that the model, bands and sort
    // indicator all take up the new grouping together.
    std::vector<GridColumn> cols = columns();
    cols[static_cast<std::size_t>(c)].groupIndex = groupIndex;
    setColumns(std::move(cols));
}

void GridView::expandAll() { tree_->expandAll(); }
void GridView::collapseAll() { tree_->collapseAll(); }

void GridView::setExpanded(int masterRow, bool expanded)
{
    // Column 0 stands for the row. The tree keeps its expanded state by index, so isExpanded() has
    // to ask with the same column.
    tree_->setExpanded(model_->indexOfRow(masterRow, 0), expanded);
}

bool GridView::isExpanded(int masterRow) const
{
    return tree_->isExpanded(model_->indexOfRow(masterRow, 0));
}

// No text takes the filter away, while an empty text is a filter of its own that keeps the blank
// values. A field without a column is ignored.
void GridView::setColumnFilter(const QString& fieldName, const std::optional<QString>& text)
{
    if (columnOfField(fieldName) >= 0)
        model_->setColumnFilter(fieldName, text);
}

void GridView::clearColumnFilters()
{
    model_->clearColumnFilters();
}

void GridView::setColumnFiltersEnabled(bool on)
{
    filtersEnabled_ = on;
    for (QTreeView* view : {tree_, frozen_->view(), frozenRight_->view()})
        if (auto* titles = qobject_cast<FilterHeader*>(view->header()))
            titles->setFiltersEnabled(on);
    // The filters go with their buttons, or rows would stay hidden with nothing in the titles to
    // bring them back.
    if (!on)
        clearColumnFilters();
}

QString GridView::filterDescription() const
{
    QStringList terms;
    for (const QString& field : model_->filteredFields()) {
        const int c = columnOfField(field);
        if (c < 0)
            continue;
        // The dereference relies on filteredFields() naming only fields that have a filter.
        const QString text = *model_->columnFilter(field);
        const QString title = QStringLiteral("[") + columns()[static_cast<std::size_t>(c)].title().simplified() + QStringLiteral("]");
        // A filter Recife on the title Cidade and an empty one on UF read together: Filtro:
        // [Cidade] = 'Recife' e [UF] em branco.
        terms << (text.isEmpty() ? title + QStringLiteral(" em branco") : title + QStringLiteral(" = '") + text + QStringLiteral("'"));
    }
    return terms.isEmpty() ? QString() : QStringLiteral("Filtro: ") + terms.join(QStringLiteral(" e "));
}

// The column's texts under its title, the one it is filtered by checked; picking one filters the
// grid by it, "(Todos)" takes the column's filter away.
void GridView::showFilterList(QHeaderView* header, int section)
{
    const int column = model_->gridColumn(section);
    if (column < 0 || column >= static_cast<int>(columns().size()))
        return;
    const QString field = columns()[static_cast<std::size_t>(column)].fieldName;
    const std::optional<QString> current = model_->columnFilter(field);
    // popup() returns at once, so the menu outlives this call; it belongs to the grid and deletes
    // itself on closing.
    auto* list = new QMenu(this);
    list->setObjectName(QStringLiteral("kwFilterList"));
    list->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [&](const QString& caption, const std::optional<QString>& value) {
        // A menu takes a single ampersand as the mark of a shortcut key, so it is doubled: P&D is
        // passed as P&&D and shows as P&D.
        QAction* item = list->addAction(QString(caption).replace(u'&', QStringLiteral("&&")));
        item->setCheckable(true);
        item->setChecked(value == current);
        // Field and value are captured by copy, because the item is picked after this method has
        // returned.
        connect(item, &QAction::triggered, this, [this, field, value] { setColumnFilter(field, value); });
    };
    add(QStringLiteral("(Todos)"), std::nullopt);
    for (const QString& text : model_->filterValues(column))
        add(text.isEmpty() ? QStringLiteral("(Vazios)") : text, text);
    // Placed by the header that was clicked, which may belong to a frozen view with scroll and
    // position of its own.
    list->popup(header->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(section), header->viewport()->height())));
}

void GridView::onFiltersChanged()
{
    const QString description = filterDescription();
    filterLabel_->setText(description);
    filterBar_->setVisible(!description.isEmpty());
    focusShownRow();
    updateDecorations();
}

void GridView::focusShownRow()
{
    // Nothing to do while the current row is still shown. Otherwise the source itself is moved to
    // the first row in view order, and when the filter leaves no rows its current row stays.
    if (!source() || !model_->filtered() || model_->rowShown(source()->currentRow()))
        return;
    const std::vector<int> rows = model_->rowsInViewOrder();
    if (!rows.empty())
        source()->setCurrentRow(rows.front());
}

void GridView::setCustomDrawCell(CustomDrawCell handler)
{
    model_->OnCustomDrawCell = std::move(handler);
    // The three views paint their cells separately, so each must be asked to draw again with the
    // new handler.
    tree_->viewport()->update();
    frozen_->view()->viewport()->update();
    frozenRight_->view()->viewport()->update();
}

QVariantMap GridView::cellColors(const QModelIndex& index) const
{
    const bool selected = tree_->selectionModel()->isSelected(index);
    // The custom style comes first for text and background alike; what it leaves unset is filled
    // below, from the highlight for a selected cell, otherwise from the model's colours and then
    // the palette.
    const GridCellStyle style = model_->cellStyle(index, selected);
    const QPalette::ColorGroup group = isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    const QPalette& palette = tree_->palette();
    QColor text = style.textColor, background = style.background;
    if (selected) {
        // As the delegate draws a selected cell: the custom colours take the highlight's place.
        if (!text.isValid())
            text = palette.color(group, QPalette::HighlightedText);
        if (!background.isValid())
            background = palette.color(group, QPalette::Highlight);
    } else {
        if (!text.isValid())
            text = model_->data(index, Qt::ForegroundRole).value<QColor>();
        if (!text.isValid())
            text = palette.color(group, QPalette::Text);
        if (!background.isValid())
            background = model_->data(index, Qt::BackgroundRole).value<QColor>();
        // Rows alternate by their number under their own parent: with alternation on, row 3 takes
        // AlternateBase and row 2 takes Base.
        if (!background.isValid())
            background = palette.color(group, tree_->alternatingRowColors() && index.row() % 2 ? QPalette::AlternateBase : QPalette::Base);
    }
    return {{QStringLiteral("text"), text}, {QStringLiteral("background"), background}};
}

QVariantList GridView::detailTexts(const QModelIndex& index) const
{
    QVariantList texts;
    if (!model_->isDetail(index))
        return texts;
    // The places come from the delegate's own layout, so they agree with what it draws.
    const auto spans = GridDelegate::detailSpans(*model_, *tree_, index);
    for (int k = 0; k < static_cast<int>(spans.size()); ++k) {
        const auto [left, width] = spans[static_cast<std::size_t>(k)];
        // Spans are in viewport pixels and are reported in screen pixels: left 30 and width 80 in
        // a viewport that begins at 200 give 230 and 310.
        const int globalLeft = tree_->viewport()->mapToGlobal(QPoint(left, 0)).x();
        texts << QVariantMap{{QStringLiteral("title"), model_->detailColumnAt(k).title()},
                             {QStringLiteral("text"), model_->index(index.row(), model_->modelColumn(k), index.parent()).data().toString()},
                             {QStringLiteral("left"), globalLeft},
                             {QStringLiteral("right"), globalLeft + width}};
    }
    return texts;
}

void GridView::setAlternatingRowColors(bool on) { tree_->setAlternatingRowColors(on); }

void GridView::setColumnsAutoWidth(bool on)
{
    // Set before the resize mode, because stretching resizes the sections and the sectionResized
    // handler must already know not to store those sizes.
    autoWidth_ = on;
    tree_->header()->setSectionResizeMode(on ? QHeaderView::Stretch : QHeaderView::Interactive);
    // The columns kept their own widths meanwhile, and they are put back here.
    if (!on)
        applyColumns();
}

int GridView::focusedRow() const
{
    const QModelIndex current = tree_->currentIndex();
    // A detail row answers with the master row it belongs to.
    return current.isValid() ? model_->masterRow(current) : -1;
}

int GridView::focusedColumn() const
{
    const QModelIndex current = tree_->currentIndex();
    const int c = current.isValid() ? model_->gridColumn(current.column()) : -1;
    // The selection column counts as no focused column.
    return c >= 0 && c < static_cast<int>(columns().size()) ? c : -1;
}

QString GridView::focusedFieldName() const
{
    const int c = focusedColumn();
    return c < 0 ? QString() : columns()[static_cast<std::size_t>(c)].fieldName;
}

void GridView::setFocusedColumn(int gridColumn)
{
    const int row = focusedRow();
    // The cell is reached through the focused row, so without one the call does nothing.
    if (row >= 0 && gridColumn >= 0 && gridColumn < static_cast<int>(columns().size()))
        tree_->setCurrentIndex(model_->indexOfRow(row, model_->modelColumn(gridColumn)));
}

void GridView::focusNextColumn(bool nextRecordOnWrap)
{
    std::vector<int> visible;
    for (int c : columnsInViewOrder())
        if (!tree_->isColumnHidden(model_->modelColumn(c)))
            visible.push_back(c);
    if (visible.empty() || focusedRow() < 0)
        return;
    const auto at = std::find(visible.begin(), visible.end(), focusedColumn());
    // Wraps from the last shown column, and also when the focused column is not among the shown
    // ones. With columns 2, 0, 1 in view, 0 leads to 1 and 1 leads back to 2.
    const bool wraps = at == visible.end() || at + 1 == visible.end();
    const int target = wraps ? visible.front() : *(at + 1);
    // Only leaving the last column moves on to the next row; a focus outside the shown columns
    // just goes to the first of them.
    if (wraps && at != visible.end() && nextRecordOnWrap && source()) {
        const std::vector<int> rows = model_->rowsInViewOrder();
        const auto here = std::find(rows.begin(), rows.end(), focusedRow());
        // The next row is taken from the view order, not by row number. On the last row the source
        // stays and only the column wraps.
        if (here != rows.end() && here + 1 != rows.end())
            source()->setCurrentRow(*(here + 1));
    }
    // Comes after the row move, because setFocusedColumn() stays on whichever row has the focus by
    // then.
    setFocusedColumn(target);
}

void GridView::syncFromSource(int row)
{
    if (!source() || row < 0 || row >= source()->rowCount())
        return;
    const QHeaderView* header = tree_->header();
    const QModelIndex current = tree_->currentIndex();
    int section = current.isValid() ? current.column() : -1;
    // Keeps the column in use; when there is none or it is hidden, takes the first shown one from
    // the left.
    for (int v = 0; (section < 0 || tree_->isColumnHidden(section)) && v < header->count(); ++v)
        section = header->logicalIndex(v);
    // Tells onCurrentChanged() that this move came from the source and must not be sent back to
    // it.
    syncing_ = true;
    // Moves the current cell without touching the selection, so that a move of the source does not
    // undo the rows the user has selected.
    if (multiSelect_)
        tree_->selectionModel()->setCurrentIndex(model_->indexOfRow(row, section), QItemSelectionModel::NoUpdate);
    else
        tree_->setCurrentIndex(model_->indexOfRow(row, section));
    syncing_ = false;
    tree_->scrollTo(tree_->currentIndex());
    // Sent from here because onCurrentChanged() returns early while syncing_ is set.
    emit focusedRowChanged(row);
}

void GridView::onCurrentChanged(const QModelIndex& current)
{
    const int master = model_->masterRow(current);
    if (syncing_ || master < 0)
        return;
    if (model_->isDetail(current)) {
        // Row 0 under a master stands for no record, so detail row 3 is record 2 of the detail
        // source. The upper bound keeps a row number beyond the source's count from reaching it.
        if (GridRowSource* rows = model_->detailRows(master); rows && current.row() > 0 && current.row() <= rows->rowCount())
            rows->setCurrentRow(current.row() - 1);
        return;
    }
    if (source() && source()->currentRow() != master) {
        source()->setCurrentRow(master);
        // The source reports the move back (and the signal goes from there); a refused move
        // puts the focus back on the source's row.
        if (source()->currentRow() != master)
            syncFromSource(source()->currentRow());
        return;
    }
    // Reached when the source already stands on this row, or when there is no source to move.
    emit focusedRowChanged(master);
}

bool GridView::eventFilter(QObject* watched, QEvent* event)
{
    // On a form the form's key dispatch has run the grid's steps already, in their order.
    if ((watched == tree_ || watched == frozen_->view() || watched == frozenRight_->view()) && event->type() == QEvent::KeyPress
        && !qobject_cast<ui::Form*>(window()))
        return handleKey(*static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

// true: the key was used here (swallowed by a handler, or Enter moving to the next column).
bool GridView::handleKey(QKeyEvent& event)
{
    // Handlers get copies they can change; a key set to 0 is swallowed and never reaches the tree.
    int key = event.key();
    Qt::KeyboardModifiers shift = event.modifiers();
    controlKeyDown(key, shift);
    if (key == 0)
        return true;
    QChar ch = event.text().isEmpty() ? QChar() : event.text().at(0);
    // Both Enter keys become a carriage return, the one character controlKeyPress() tests for.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        ch = u'\r';
    // Keys without text, such as the arrows, go on to the tree unless OnKeyDown swallowed them.
    if (ch.isNull())
        return false;
    controlKeyPress(ch);
    // A null character means it was used up; any other goes on to the view, where typing can open
    // an editor.
    return ch.isNull();
}

void GridView::controlKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (OnKeyDown)
        OnKeyDown(key, shift);
}

void GridView::controlKeyPress(QChar& ch)
{
    // The handler runs before the grid's own Enter step, so by clearing the character it also
    // holds back enterPressed() and the column move.
    if (OnKeyPress) {
        OnKeyPress(ch);
        if (ch.isNull())
            return;
    }
    if (ch != u'\r')
        return;
    // Sent whether or not Enter moves the column.
    emit enterPressed();
    if (enterMovesColumn_) {
        focusNextColumn();
        // Clearing the character marks Enter as used, which keeps handleKey() from passing it on
        // to the view.
        ch = QChar();
    }
}

} // namespace grid
KW_NS_END
