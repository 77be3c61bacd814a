/*
 * Paints the cells the stock item delegate cannot: a group row's caption that runs on over empty
 * cells, and detail rows laid out with widths of their own. paint() sorts the index: detail items
 * go to paintDetail(), group rows through captionRun(), and the rest to the base class. Text wider
 * than a cell is painted in slices: each cell works out the full layout again and draws it clipped
 * to its own rectangle. The slices join up only while that layout depends on the row and the
 * views, not on the cell being painted.
 */
#include "platform/grid/GridDelegate.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <optional>

KW_NS_BEGIN
namespace grid {

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base call comes first because it fills palette and font from the model, which asks the
    // hook with selected = false. The answer for a selected cell is then laid over that.
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected) || !model_->OnCustomDrawCell)
        return;
    const GridCellStyle style = model_->cellStyle(index, true);
    if (style.textColor.isValid())
        option->palette.setColor(QPalette::HighlightedText, style.textColor);
    if (style.background.isValid())
        option->palette.setColor(QPalette::Highlight, style.background);
    // All three font flags are written as soon as one is set, so a style that is only bold also
    // turns off an italic already in the option. With none set, the font stays as it came.
    if (style.bold || style.italic || style.strikeOut) {
        option->font.setBold(style.bold);
        option->font.setItalic(style.italic);
        option->font.setStrikeOut(style.strikeOut);
    }
}

namespace {

// The cells a group row's caption runs over: from the caption's own cell (the first column the main
// view shows, the selection column aside) on over the shown cells right of it that have nothing to
// draw, as far as the first group sum. Left and right in the view's viewport; none when the run is
// the caption's cell alone or the cell is not in it.
struct CaptionRun {
    int left;
    int right;
    int caption;  // the caption's own column
};
// Example: columns A, B, C, D with the caption in A, nothing in B and C and a sum in D give first
// = 0 and last = 2. Cells A to C share the run; D is painted in the ordinary way.
std::optional<CaptionRun> captionRun(const GridModel& model, const QTreeView& main, const QTreeView& view, const QModelIndex& index)
{
    const QHeaderView* mainHeader = main.header();
    int caption = -1;
    for (int v = 0; v < mainHeader->count() && caption < 0; ++v) {
        const int section = mainHeader->logicalIndex(v);
        if (!mainHeader->isSectionHidden(section) && !(model.selectionColumnVisible() && section == 0))
            caption = section;
    }
    const QHeaderView* header = view.header();
    const int first = caption < 0 ? -1 : header->visualIndex(caption);
    if (first < 0 || view.isColumnHidden(caption))
        return std::nullopt;
    int last = first;
    for (int v = first + 1; v < header->count(); ++v) {
        const int section = header->logicalIndex(v);
        // A hidden column neither ends the run nor extends it, so its text, if it has one, does
        // not stop the caption.
        if (view.isColumnHidden(section))
            continue;
        if (!index.siblingAtColumn(section).data(Qt::DisplayRole).toString().isEmpty())
            break;
        last = v;
    }
    const int at = header->visualIndex(index.column());
    if (last == first || at < first || at > last)
        return std::nullopt;
    // The caption's text starts after the tree's indentation when the tree's marks stand in its column.
    int indent = 0;
    // treePosition() is negative while the tree's marks simply follow the first visual column, so
    // that case is recognised by first == 0. A second-level group in a decorated tree with an
    // indentation of 20 has depth 2 and starts 40 pixels in.
    if (caption == view.treePosition() || (view.treePosition() < 0 && first == 0)) {
        int depth = view.rootIsDecorated() ? 1 : 0;
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
            ++depth;
        indent = depth * view.indentation();
    }
    const int lastSection = header->logicalIndex(last);
    return CaptionRun{header->sectionViewportPosition(caption) + indent, header->sectionViewportPosition(lastSection) + header->sectionSize(lastSection),
                      caption};
}

} // namespace

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (main_ && model_->isDetail(index)) {
        paintDetail(painter, option, index);
        return;
    }
    const auto* view = qobject_cast<const QTreeView*>(option.widget);
    const std::optional<CaptionRun> run =
        main_ && view && model_->isGroup(index) ? captionRun(*model_, *main_, *view, index) : std::nullopt;
    if (!run) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell as it is, without text; then its part of the caption.
    QStyleOptionViewItem cell = option;
    // Filling the option here brings in the hook's colours and font. With the text cleared, the
    // style still draws background and selection, and the caption goes on top.
    initStyleOption(&cell, index);
    cell.text.clear();
    QStyle* style = view->style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
    const QString caption = index.siblingAtColumn(run->caption).data(Qt::DisplayRole).toString();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // The rectangle covers the whole run rather than this cell, so the text is elided at the same
    // place in each slice; the clip below keeps only this cell's share.
    const QRect area(run->left + margin, option.rect.top(), run->right - run->left - 2 * margin, option.rect.height());
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(cell.font).elidedText(caption, Qt::ElideRight, area.width()));
    painter->restore();
}

QSize GridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The height ignores the cell's content. A font height of 15 and an indicator of 13 give
    // max(15, 13) + 4 = 19.
    const int indicator = main_->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, main_);
    size.setHeight(std::max(main_->fontMetrics().height(), indicator) + 4);
    return size;
}

std::vector<std::pair<int, int>> GridDelegate::detailSpans(const GridModel& model, const QTreeView& main, const QModelIndex& index)
{
    // The detail level starts where the tree's first column starts for its rows (after the branch
    // marks of the levels above it).
    int depth = main.rootIsDecorated() ? 1 : 0;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        ++depth;
    // Example: a decorated tree with an indentation of 20 and a detail item under a top-level
    // master has depth 2, so widths 80 and 100 give the spans (40, 80) and (120, 100).
    int x = depth * main.indentation();
    std::vector<std::pair<int, int>> spans;
    for (int k = 0; k < model.detailColumnCount(); ++k) {
        const int width = model.detailColumnAt(k).width;
        spans.emplace_back(x, width);
        x += width;
    }
    return spans;
}

void GridDelegate::paintDetail(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // Spans are in the main viewport's x, so another view subtracts its distance from it. For a
    // view whose viewport starts 200 pixels further right, a span at 240 is drawn at 40.
    const int shift = view ? view->viewport()->mapToGlobal(QPoint(0, 0)).x() - main_->viewport()->mapToGlobal(QPoint(0, 0)).x() : 0;
    const bool band = index.data(GridModel::DetailCaptionRole).toBool() || index.data(GridModel::DetailFooterRole).toBool();
    const bool selected = !band && (option.state & QStyle::State_Selected);
    const QPalette& palette = option.palette;
    const QPalette::ColorGroup group = (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    painter->save();
    painter->setClipRect(option.rect);
    QColor back = band ? palette.color(group, QPalette::Button)
        : selected     ? palette.color(group, QPalette::Highlight)
        : (option.features & QStyleOptionViewItem::Alternate) ? palette.color(group, QPalette::AlternateBase)
                                                              : palette.color(group, QPalette::Base);
    painter->fillRect(option.rect, back);
    QFont font = option.font;
    font.setBold(band);
    painter->setFont(font);
    const QFontMetrics metrics(font);
    const auto spans = detailSpans(*model_, *main_, index);
    for (int k = 0; k < static_cast<int>(spans.size()); ++k) {
        const QRect cell(spans[static_cast<std::size_t>(k)].first - shift, option.rect.top(), spans[static_cast<std::size_t>(k)].second,
                         option.rect.height());
        if (!cell.intersects(option.rect))
            continue;
        // The text comes from the model column that holds detail column k, which need not be the
        // column being painted, since the detail widths are independent of the view's columns.
        const QModelIndex item = index.sibling(index.row(), model_->modelColumn(k));
        const GridCellStyle style = band ? GridCellStyle() : model_->cellStyle(item, selected);
        if (style.background.isValid())
            painter->fillRect(cell, style.background);
        QColor text = style.textColor;
        // Text colour falls through in order: the hook's, the highlight colour on a selected row,
        // the model's foreground, and last the palette's plain text.
        if (!text.isValid())
            text = selected ? palette.color(group, QPalette::HighlightedText) : item.data(Qt::ForegroundRole).value<QColor>();
        if (!text.isValid())
            text = palette.color(group, QPalette::Text);
        painter->setPen(text);
        const QVariant align = item.data(Qt::TextAlignmentRole);
        const int alignment = band && index.data(GridModel::DetailCaptionRole).toBool() ? int(Qt::AlignLeft | Qt::AlignVCenter)
            : align.isValid()                                                       ? int(align.value<Qt::Alignment>())
                                                                                    : int(Qt::AlignLeft | Qt::AlignVCenter);
        const QRect inner = cell.adjusted(3, 0, -3, 0);
        painter->drawText(inner, alignment, metrics.elidedText(item.data(Qt::DisplayRole).toString(), Qt::ElideRight, inner.width()));
        painter->setPen(palette.color(group, QPalette::Mid));
        painter->drawLine(cell.topRight(), cell.bottomRight());
    }
    painter->restore();
}

} // namespace grid
KW_NS_END
