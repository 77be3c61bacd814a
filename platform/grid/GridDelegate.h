#pragma once
// Draws the selected row with the colours the custom-draw hook gives for a selected cell (the
// other rows take theirs from the model's colour roles).
#include "platform/grid/GridModel.h"

#include <QStyledItemDelegate>

KW_NS_BEGIN
namespace grid {

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridDelegate(const GridModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const GridModel* model_;
};

} // namespace grid
KW_NS_END
