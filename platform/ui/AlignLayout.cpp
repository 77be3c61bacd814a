/*
 * Docks child widgets against the edges of their container. addAligned records them in order, and
 * setGeometry walks that order, giving each visible widget its strip and shrinking the free
 * rectangle for those that follow. Changing the order of the entries therefore changes the
 * picture.
 */
#include "platform/ui/AlignLayout.h"

#include <QWidget>

KW_NS_BEGIN
namespace ui {

AlignLayout::AlignLayout(QWidget* container) : QLayout(container)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    // Keeps the layout from imposing size limits on the container.
    setSizeConstraint(QLayout::SetNoConstraint);
}

AlignLayout::~AlignLayout()
{
    // The layout owns the items only; the widgets belong to their parent widget.
    for (auto& e : items_)
        delete e.item;
}

void AlignLayout::addAligned(QWidget* widget, Align align)
{
    addChildWidget(widget);
    items_.push_back({new QWidgetItem(widget), align});
    invalidate();
}

void AlignLayout::addItem(QLayoutItem* item) { items_.push_back({item, Align::Client}); }

QLayoutItem* AlignLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)].item : nullptr;
}

// The caller becomes the owner of the returned item.
QLayoutItem* AlignLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = items_[static_cast<std::size_t>(index)].item;
    items_.erase(items_.begin() + index);
    return item;
}

QSize AlignLayout::sizeHint() const
{
    return parentWidget() ? parentWidget()->size() : QSize();
}

void AlignLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    QRect free = contentsRect();
    for (const auto& e : items_) {
        QWidget* w = e.item->widget();
        // A hidden widget takes no space, so the following ones move up into its place.
        if (!w || w->isHidden())
            continue;
        switch (e.align) {
        case Align::Top:
            w->setGeometry(free.left(), free.top(), free.width(), w->height());
            free.setTop(free.top() + w->height());
            break;
        case Align::Bottom:
            // QRect::bottom() is top + height - 1, hence the + 1: with rows 0 to 99 free and a
            // height of 20, the widget starts at 80 and the free area then ends at 79.
            w->setGeometry(free.left(), free.bottom() - w->height() + 1, free.width(), w->height());
            free.setBottom(free.bottom() - w->height());
            break;
        case Align::Left:
            w->setGeometry(free.left(), free.top(), w->width(), free.height());
            free.setLeft(free.left() + w->width());
            break;
        case Align::Right:
            w->setGeometry(free.right() - w->width() + 1, free.top(), w->width(), free.height());
            free.setRight(free.right() - w->width());
            break;
        case Align::Client:
        case Align::None:
            w->setGeometry(free);
            break;
        }
    }
}

AlignLayout* alignLayoutOf(QWidget* container)
{
    if (auto* existing = qobject_cast<AlignLayout*>(container->layout()))
        return existing;
    // The QLayout constructor installs the new layout on the container, so the next call finds it.
    // The container must not already have a layout of another type.
    return new AlignLayout(container);
}

} // namespace ui
KW_NS_END
