/*
 * Draws strips lined up with a tree view's columns: captions that span the columns of a band, and
 * a row of summary texts with an optional leading text. Geometry is worked out afresh from the
 * tree's header and the fixed-column overlays at each use, so header, scroll and model changes
 * only need to ask for a repaint. A paint handler passes its drawing to paintLayers, which
 * separates scrolling columns from fixed ones, while sectionRect supplies the positions. Positions
 * are mapped through the strip's parent widget, which must therefore be an ancestor of the tree
 * and of the overlays' views.
 */
#include "platform/grid/HeaderStrip.h"

#include <algorithm>

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTreeView>
#include <QVariantMap>

KW_NS_BEGIN
namespace grid {
namespace {

// Width of an overlay's fixed columns when it is shown, else 0.
int shownWidth(const FrozenColumns* overlay)
{
    // isHidden tells whether the overlay itself was hidden, so the width is already right before
    // the window is first shown.
    return overlay && !overlay->view()->isHidden() ? overlay->fixedWidth() : 0;
}

} // namespace

HeaderStrip::HeaderStrip(QTreeView* tree, const GridModel* model, FixedSides fixed, QWidget* parent)
    : QWidget(parent), tree_(tree), model_(model), fixed_(fixed)
{
    QHeaderView* header = tree->header();
    auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(tree->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(model, &QAbstractItemModel::modelReset, this, repaint);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize HeaderStrip::sizeHint() const
{
    return {100, fontMetrics().height() + 8};
}

// The result is in strip coordinates, and is empty for an unknown or hidden column, so callers can
// unite or test it without checking first. A fixed column is measured in its overlay's own header,
// because the main header's position for it moves with horizontal scrolling.
QRect HeaderStrip::sectionRect(int modelColumn) const
{
    const QHeaderView* header = tree_->header();
    if (modelColumn < 0 || modelColumn >= header->count() || header->isSectionHidden(modelColumn))
        return {};
    const int size = header->sectionSize(modelColumn);
    if (const FrozenColumns* overlay = fixedOverlay(modelColumn)) {
        const QTreeView* view = overlay->view();
        // Mapping gives a position in the parent; subtracting x() turns it into the strip's. With
        // the view at 30, the strip at 10 and the section at 50, left is 70.
        const int left = view->mapTo(parentWidget(), QPoint(0, 0)).x() - x() + view->header()->sectionViewportPosition(modelColumn);
        return {left, 0, size, height()};
    }
    return {viewportLeft() + header->sectionViewportPosition(modelColumn), 0, size, height()};
}

const FrozenColumns* HeaderStrip::fixedOverlay(int modelColumn) const
{
    for (const FrozenColumns* overlay : {fixed_.left, fixed_.right})
        if (overlay && !overlay->view()->isHidden() && overlay->isFixed(modelColumn))
            return overlay;
    return nullptr;
}

int HeaderStrip::viewportLeft() const
{
    return tree_->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
}

// The part of the strip where scrolling columns may show. With the viewport at 20 and 400 wide,
// and fixed widths of 80 left and 60 right, it runs from 100 to 360, so it is 260 wide. Without a
// right overlay it reaches the end of the strip.
QRect HeaderStrip::scrollingArea() const
{
    const int rightWidth = shownWidth(fixed_.right);
    const int left = viewportLeft() + shownWidth(fixed_.left);
    const int right = rightWidth ? viewportLeft() + tree_->viewport()->width() - rightWidth : width();
    return {left, 0, right - left, height()};
}

// The callback must draw just the columns of the layer it is given, or they appear twice. With no
// fixed width on either side it runs once, for the scrolling layer, unclipped.
void HeaderStrip::paintLayers(QPainter& painter, const std::function<void(bool fixedLayer)>& paint) const
{
    if (shownWidth(fixed_.left) == 0 && shownWidth(fixed_.right) == 0) {
        paint(false);
        return;
    }
    painter.save();
    painter.setClipRect(scrollingArea());
    paint(false);
    // Lifts the clip before the second pass, since the fixed columns lie outside the scrolling
    // area.
    painter.restore();
    paint(true);
}

// The band list is kept by pointer and read at each paint, so it must outlive the header.
BandHeader::BandHeader(QTreeView* tree, const GridModel* model, FixedSides fixed, const std::vector<GridBand>* bands, QWidget* parent)
    : HeaderStrip(tree, model, fixed, parent), bands_(bands)
{
}

void BandHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const auto& columns = model_->columns();
    paintLayers(painter, [&](bool fixedLayer) {
        for (std::size_t b = 0; b < bands_->size(); ++b) {
            const GridBand& band = (*bands_)[b];
            if (!band.visible)
                continue;
            QRect span;
            bool fixed = false;
            // A column belongs to the band whose position in the list equals its band number.
            // Hidden columns add an empty rectangle, which leaves the span unchanged; one fixed
            // column puts the whole band in the fixed layer.
            for (std::size_t c = 0; c < columns.size(); ++c)
                if (columns[c].band == static_cast<int>(b)) {
                    const int section = model_->modelColumn(static_cast<int>(c));
                    span = span.united(sectionRect(section));
                    fixed = fixed || fixedOverlay(section);
                }
            if (span.isEmpty() || fixed != fixedLayer)
                continue;
            QStyleOptionHeader opt;
            opt.initFrom(this);
            opt.rect = span;
            opt.text = band.caption;
            opt.textAlignment = Qt::AlignCenter;
            style()->drawControl(QStyle::CE_Header, &opt, &painter, this);
        }
    });
}

GridFooter::GridFooter(QTreeView* tree, const GridModel* model, FixedSides fixed, QWidget* parent)
    : HeaderStrip(tree, model, fixed, parent)
{
    connect(model, &GridModel::summariesChanged, this, [this] { update(); });
}

bool GridFooter::hasVisibleSummaries() const
{
    if (!leadingText_.isEmpty())
        return true;
    for (const GridColumn& c : model_->columns())
        if (c.footer.kind != SummaryKind::None && c.footer.visible)
            return true;
    return false;
}

void GridFooter::setLeadingText(const QString& text)
{
    // This only repaints; hasVisibleSummaries may now answer differently and has to be asked
    // again.
    leadingText_ = text;
    update();
}

QRect GridFooter::leadingTextRect() const
{
    if (leadingText_.isEmpty())
        return {};
    const int left = viewportLeft() + 3;
    int right = left + fontMetrics().horizontalAdvance(leadingText_);
    for (int c = 0; c < static_cast<int>(model_->columns().size()); ++c) {
        const QRect text = summaryTextRect(c);
        // The text stops 6 pixels before a sum it would run into. From left 3 with a 70 pixel
        // text, right is 73; a sum starting at 60 pulls it back to 54. A sum starting too near the
        // left leaves no width, and the text is not drawn.
        if (!text.isEmpty() && text.right() >= left && text.left() - 6 < right)
            right = std::max(left, text.left() - 6);
    }
    return {left, 0, right - left, height()};
}

Qt::Alignment GridFooter::summaryAlignment(const GridColumn& column) const
{
    return Qt::AlignVCenter | (column.alignment ? (column.alignment & Qt::AlignHorizontal_Mask) : Qt::AlignRight);
}

QRect GridFooter::summaryArea(int gridColumn) const
{
    const int section = model_->modelColumn(gridColumn);
    // With 3 pixels of padding on each side, a column 6 pixels wide or less has no room for a sum.
    const QRect r = sectionRect(section).adjusted(3, 0, -3, 0);
    // A scrolling column's text is placed in the part of it that shows beside the fixed columns,
    // so that a column partly under them still reads its whole sum when there is room.
    return fixedOverlay(section) || r.isEmpty() ? r : r.intersected(scrollingArea());
}

QRect GridFooter::summaryTextRect(int gridColumn) const
{
    if (gridColumn < 0 || gridColumn >= static_cast<int>(model_->columns().size()))
        return {};
    const GridColumn& col = model_->columns()[static_cast<std::size_t>(gridColumn)];
    if (col.footer.kind == SummaryKind::None || !col.footer.visible)
        return {};
    const QRect r = summaryArea(gridColumn);
    const QString text = model_->summaryText(gridColumn);
    if (r.isEmpty() || text.isEmpty())
        return {};
    return fontMetrics().boundingRect(r, static_cast<int>(summaryAlignment(col)), text).intersected(r);
}

QVariantList GridFooter::shownTexts() const
{
    QVariantList texts;
    auto add = [&](const QString& text, const QRect& shown) {
        if (shown.isEmpty() || text.isEmpty())
            return;
        QVariantMap item;
        item[QStringLiteral("text")] = text;
        item[QStringLiteral("left")] = shown.left();
        // The right edge is exclusive, unlike QRect::right(), which is one less.
        item[QStringLiteral("right")] = shown.left() + shown.width();
        // One missing pixel is tolerated: a text measuring 50 counts as cut at width 48 but not at
        // 49.
        item[QStringLiteral("cut")] = shown.width() + 1 < fontMetrics().horizontalAdvance(text);
        texts << item;
    };
    add(leadingText_, leadingTextRect());
    for (int c = 0; c < static_cast<int>(model_->columns().size()); ++c)
        add(model_->summaryText(c), summaryTextRect(c));
    return texts;
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    const auto& columns = model_->columns();
    paintLayers(painter, [&](bool fixedLayer) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const GridColumn& col = columns[c];
            const int section = model_->modelColumn(static_cast<int>(c));
            if (col.footer.kind == SummaryKind::None || !col.footer.visible || (fixedOverlay(section) != nullptr) != fixedLayer)
                continue;
            const QRect r = summaryArea(static_cast<int>(c));
            if (!r.isEmpty())
                painter.drawText(r, static_cast<int>(summaryAlignment(col)), model_->summaryText(static_cast<int>(c)));
        }
    });
    // Over everything: the text stays at the start of the row.
    const QRect lead = leadingTextRect();
    if (lead.isEmpty())
        return;
    // Eliding only when cut: the measured width itself may read as too narrow for the text.
    const bool cut = lead.width() < fontMetrics().horizontalAdvance(leadingText_);
    painter.drawText(lead.adjusted(0, 0, cut ? 0 : 2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     cut ? fontMetrics().elidedText(leadingText_, Qt::ElideRight, lead.width()) : leadingText_);
}

} // namespace grid
KW_NS_END
