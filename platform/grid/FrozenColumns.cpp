/*
 * Lays a second tree view over one edge of the main view to hold the columns of fixed bands. Both
 * views share model and selection, and signals in both directions keep scrolling and expansion
 * together. refresh() works out the fixed columns and copies the main header's order, widths and
 * visibility; place() then sets the overlay's geometry. Changes to the main header or a model
 * reset run refresh() again, while a resize needs only place().
 */
#include "platform/grid/FrozenColumns.h"

#include "platform/grid/FilterHeader.h"
#include "platform/grid/GridDelegate.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

KW_NS_BEGIN
namespace grid {

FrozenColumns::FrozenColumns(QTreeView* main, GridModel* model, const std::vector<GridBand>* bands, Side side)
    : QObject(main), main_(main), model_(model), bands_(bands), side_(side), frozen_(new QTreeView(main))
{
    frozen_->setHeader(new FilterHeader(model, frozen_));
    frozen_->setModel(model);
    // Must follow setModel, which gives the view a fresh selection model of its own.
    frozen_->setSelectionModel(main->selectionModel());
    frozen_->setItemDelegate(new GridDelegate(model, main, frozen_));
    frozen_->setUniformRowHeights(true);
    // Keyboard focus stays with the main view, even after a click on a fixed column.
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setSelectionBehavior(main->selectionBehavior());
    frozen_->setSelectionMode(main->selectionMode());
    frozen_->setEditTriggers(main->editTriggers());
    frozen_->header()->setSectionsMovable(false);
    // A stretched last section would be wider than the same column in the main view and break the
    // match with fixedWidth().
    frozen_->header()->setStretchLastSection(false);
    frozen_->hide();
    main->viewport()->stackUnder(frozen_);

    // The two-way links do not loop: a scroll bar set to the value it already has emits nothing,
    // and neither does expanding an expanded row.
    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, main->verticalScrollBar(), &QScrollBar::setValue);
    connect(main->verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(), &QScrollBar::setValue);
    connect(main, &QTreeView::expanded, frozen_, &QTreeView::expand);
    connect(main, &QTreeView::collapsed, frozen_, &QTreeView::collapse);
    connect(frozen_, &QTreeView::expanded, main, &QTreeView::expand);
    connect(frozen_, &QTreeView::collapsed, main, &QTreeView::collapse);
    // No signal here reports a change of the bands, so whoever alters them has to call refresh().
    auto again = [this] { refresh(); };
    connect(main->header(), &QHeaderView::sectionResized, this, again);
    connect(main->header(), &QHeaderView::sectionMoved, this, again);
    connect(model, &QAbstractItemModel::modelReset, this, again);
    // The viewport's own resize comes once the scroll area has laid it out.
    main->viewport()->installEventFilter(this);
    // The header grows when a title gets a second line, which need not resize the viewport.
    main->header()->installEventFilter(this);
}

bool FrozenColumns::isFixed(int modelColumn) const
{
    // Before the first refresh() the list is empty and every column counts as not fixed.
    return modelColumn >= 0 && modelColumn < static_cast<int>(fixed_.size()) && fixed_[static_cast<std::size_t>(modelColumn)];
}

int FrozenColumns::fixedWidth() const
{
    int width = 0;
    for (int c = 0; c < static_cast<int>(fixed_.size()); ++c)
        if (fixed_[static_cast<std::size_t>(c)] && !main_->isColumnHidden(c))
            width += main_->header()->sectionSize(c);
    return width;
}

bool FrozenColumns::bandFixedHere(const GridBand& band) const
{
    // A band marked for both sides belongs to the left one, so its columns never show in two
    // overlays.
    return band.visible && (side_ == Side::Left ? band.fixedLeft : band.fixedRight && !band.fixedLeft);
}

void FrozenColumns::refresh()
{
    const int count = model_->columnCount();
    fixed_.assign(static_cast<std::size_t>(count), false);
    bool any = false;
    for (std::size_t c = 0; c < model_->columns().size(); ++c) {
        const int b = model_->columns()[c].band;
        if (b >= 0 && b < static_cast<int>(bands_->size()) && bandFixedHere((*bands_)[static_cast<std::size_t>(b)])) {
            // Bands are set on grid columns but fixed_ counts model columns, which shift when the
            // selection column is shown.
            fixed_[static_cast<std::size_t>(model_->modelColumn(static_cast<int>(c)))] = true;
            any = true;
        }
    }
    // The selection column is model column 0 and has no band; it joins the left side only when
    // some band is fixed there.
    if (any && side_ == Side::Left && model_->selectionColumnVisible())
        fixed_[0] = true;
    // The width is also 0 when all the fixed columns are hidden, and an empty overlay has no use.
    if (!any || fixedWidth() == 0) {
        frozen_->hide();
        return;
    }
    QHeaderView* from = main_->header();
    QHeaderView* to = frozen_->header();
    frozen_->setRootIsDecorated(main_->rootIsDecorated());
    frozen_->setItemsExpandable(main_->itemsExpandable());
    frozen_->setTreePosition(main_->treePosition());
    for (int v = 0; v < from->count(); ++v) {
        const int c = from->logicalIndex(v);
        // Going from left to right, each move takes a section from position v or later, so the
        // positions already filled stay put. This needs equal section counts, which the shared
        // model gives.
        to->moveSection(to->visualIndex(c), v);
        frozen_->setColumnHidden(c, !isFixed(c) || main_->isColumnHidden(c));
        to->resizeSection(c, from->sectionSize(c));
    }
    to->setSortIndicatorShown(from->isSortIndicatorShown());
    to->setSortIndicator(from->sortIndicatorSection(), from->sortIndicatorOrder());
    place();
    frozen_->show();
}

void FrozenColumns::place()
{
    const int frame = main_->frameWidth();
    // The right overlay ends where the viewport ends, clear of the vertical scroll bar: with frame
    // 1, viewport 600 and fixed width 150 it starts at 451.
    const int left = side_ == Side::Left ? frame : frame + main_->viewport()->width() - fixedWidth();
    // The header as tall as the main one (a title of two lines in a scrolling column makes it taller),
    // so the rows of both start at the same height.
    frozen_->header()->setFixedHeight(main_->header()->height());
    frozen_->setGeometry(left, frame, fixedWidth(), main_->viewport()->height() + main_->header()->height());
    frozen_->verticalScrollBar()->setValue(main_->verticalScrollBar()->value());
    // Over the main view's viewport and header, whatever restacked them since.
    frozen_->raise();
}

bool FrozenColumns::eventFilter(QObject* watched, QEvent* event)
{
    // isHidden() tells whether the overlay was hidden on purpose, so it is also placed while the
    // window itself is not yet shown. A hidden overlay can wait, as refresh() places it before
    // showing it.
    if ((watched == main_->viewport() || watched == main_->header()) && event->type() == QEvent::Resize && !frozen_->isHidden())
        place();
    return QObject::eventFilter(watched, event);
}

} // namespace grid
KW_NS_END
