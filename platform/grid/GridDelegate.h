#pragma once
// Draws the selected row with the colours the custom-draw hook gives for a selected cell (the
// other rows take theirs from the model's colour roles), and the rows of the detail level with the
// detail columns' own widths and titles.
//
// The detail level is laid out in the main view's viewport, not in the scrolled columns: each cell
// of a detail row draws the part of the row that falls in it, so every view over the grid (the
// fixed bands' overlays too) draws the same row at the same place.
#include "platform/grid/GridModel.h"

#include <QStyledItemDelegate>

#include <utility>
#include <vector>

class QTreeView;

KW_NS_BEGIN
namespace grid {

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `main` is the grid's main view, whose viewport holds the detail level's layout.
    GridDelegate(const GridModel* model, const QTreeView* main, QObject* parent)
        : QStyledItemDelegate(parent), model_(model), main_(main)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // One height for every row of every view over the grid, from the main view's font: whatever a
    // band's cells hold (a check box, plain text), its rows stay in line with the rows beside it.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Left edge and width of each shown detail column of a detail item, in the main viewport's x.
    static std::vector<std::pair<int, int>> detailSpans(const GridModel& model, const QTreeView& main, const QModelIndex& index);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    void paintDetail(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    const GridModel* model_;
    const QTreeView* main_;
};

} // namespace grid
KW_NS_END
