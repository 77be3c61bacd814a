/*
 * Draws a funnel button in the titles of data columns and keeps its clicks away from the normal
 * title handling. filterButtonRect decides whether and where a section has a button, and both
 * painting and hit testing rely on it, so they cannot disagree. Mouse moves set hover_, which
 * shows the funnel on unfiltered columns; a press on the button emits the signal and its release
 * is swallowed.
 */
#include "platform/grid/FilterHeader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

KW_NS_BEGIN
namespace grid {
namespace {

constexpr int kButtonWidth = 14;
// A title narrower than this keeps all its room for the title (the selection column, tiny flags).
constexpr int kNarrowest = 3 * kButtonWidth;

} // namespace

FilterHeader::FilterHeader(const GridModel* model, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), model_(model)
{
    setMouseTracking(true);
    // The titles are painted on the viewport, so that is the widget to update when a filter comes
    // or goes.
    connect(model, &GridModel::filtersChanged, viewport(), qOverload<>(&QWidget::update));
}

void FilterHeader::setFiltersEnabled(bool on)
{
    enabled_ = on;
    viewport()->update();
}

QRect FilterHeader::filterButtonRect(int section) const
{
    if (!enabled_ || section < 0 || section >= count() || isSectionHidden(section))
        return {};
    // Sections are the view's columns and need translating into grid columns. One without a grid
    // column or without a field has nothing to filter by and gets no button.
    const int column = model_->gridColumn(section);
    if (column < 0 || column >= static_cast<int>(model_->columns().size()) || model_->fieldOfColumn(column) < 0)
        return {};
    const int size = sectionSize(section);
    if (size < kNarrowest)
        return {};
    // Leaves two pixels free at the right: a section at 100 that is 80 wide has its button from
    // 164 up to 178.
    const int left = sectionViewportPosition(section) + size - kButtonWidth - 2;
    return {left, 2, kButtonWidth, viewport()->height() - 4};
}

int FilterHeader::buttonAt(const QPoint& pos) const
{
    const int section = logicalIndexAt(pos);
    return filterButtonRect(section).contains(pos) ? section : -1;
}

void FilterHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The base class may leave its own pen, font or clipping on the painter, so the state is
    // restored before the funnel is drawn.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    const QRect button = filterButtonRect(logicalIndex);
    if (button.isEmpty())
        return;
    const int column = model_->gridColumn(logicalIndex);
    // A non-empty button rectangle already proves that the column index is in range.
    const bool filtered = model_->columnFilter(model_->columns()[static_cast<std::size_t>(column)].fieldName).has_value();
    if (!filtered && hover_ != logicalIndex)
        return;
    // A funnel: filled in the highlight colour while the column is filtered.
    const QPointF c = QRectF(button).center();
    QPainterPath funnel;
    funnel.moveTo(c.x() - 5, c.y() - 4);
    funnel.lineTo(c.x() + 5, c.y() - 4);
    funnel.lineTo(c.x() + 1, c.y() + 1);
    funnel.lineTo(c.x() + 1, c.y() + 5);
    funnel.lineTo(c.x() - 1, c.y() + 5);
    funnel.lineTo(c.x() - 1, c.y() + 1);
    funnel.closeSubpath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor ink = filtered ? palette().color(QPalette::Highlight) : palette().color(QPalette::ButtonText);
    painter->setPen(ink);
    painter->setBrush(filtered ? QBrush(ink) : Qt::NoBrush);
    painter->drawPath(funnel);
    painter->restore();
}

void FilterHeader::mousePressEvent(QMouseEvent* event)
{
    const int section = event->button() == Qt::LeftButton ? buttonAt(event->position().toPoint()) : -1;
    // Set anew on each press, so a release that never arrived cannot affect the next click. It is
    // also set before the signal, whose receiver may open a popup.
    pressedOnButton_ = section >= 0;
    if (!pressedOnButton_) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    event->accept();
    emit filterButtonClicked(section);
}

void FilterHeader::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressedOnButton_) {
        // The base class never saw the press, so it must not get the release either.
        pressedOnButton_ = false;
        event->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}

void FilterHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A quick second click on the button is no double click on the title (that would resize it).
    if (buttonAt(event->position().toPoint()) >= 0) {
        event->accept();
        return;
    }
    QHeaderView::mouseDoubleClickEvent(event);
}

void FilterHeader::mouseMoveEvent(QMouseEvent* event)
{
    setHover(logicalIndexAt(event->position().toPoint()));
    QHeaderView::mouseMoveEvent(event);
}

void FilterHeader::leaveEvent(QEvent* event)
{
    setHover(-1);
    QHeaderView::leaveEvent(event);
}

void FilterHeader::setHover(int section)
{
    // Moves within one title end here, so the header repaints only when the mouse changes title.
    if (section == hover_)
        return;
    hover_ = section;
    viewport()->update();
}

} // namespace grid
KW_NS_END
