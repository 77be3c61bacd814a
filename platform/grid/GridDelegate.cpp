#include "platform/grid/GridDelegate.h"

KW_NS_BEGIN
namespace grid {

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected) || !model_->OnCustomDrawCell)
        return;
    const GridCellStyle style = model_->cellStyle(index, true);
    if (style.textColor.isValid())
        option->palette.setColor(QPalette::HighlightedText, style.textColor);
    if (style.background.isValid())
        option->palette.setColor(QPalette::Highlight, style.background);
    if (style.bold || style.italic || style.strikeOut) {
        option->font.setBold(style.bold);
        option->font.setItalic(style.italic);
        option->font.setStrikeOut(style.strikeOut);
    }
}

} // namespace grid
KW_NS_END
