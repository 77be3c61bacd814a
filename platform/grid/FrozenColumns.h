#pragma once
// Keeps the columns of the bands fixed at one side (at the left with the selection column before
// them) in place while the other columns scroll: a second view over the same model and selection,
// laid over that edge of the grid's view, scrolling vertically and expanding rows with it.
#include "platform/grid/GridModel.h"

#include <QObject>

#include <vector>

class QTreeView;

KW_NS_BEGIN
namespace grid {

class FrozenColumns : public QObject {
    Q_OBJECT
public:
    enum class Side { Left, Right };
    FrozenColumns(QTreeView* main, GridModel* model, const std::vector<GridBand>* bands, Side side = Side::Left);

    // The overlay view (hidden when no band is fixed).
    QTreeView* view() const { return frozen_; }
    bool isFixed(int modelColumn) const;
    // Width of the fixed columns shown, in pixels (0 when none).
    int fixedWidth() const;
    // Takes over the main view's columns: which are fixed, their widths, order and visibility.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    bool bandFixedHere(const GridBand& band) const;

    QTreeView* main_;
    GridModel* model_;
    const std::vector<GridBand>* bands_;
    Side side_;
    QTreeView* frozen_;
    std::vector<bool> fixed_;  // per model column
};

} // namespace grid
KW_NS_END
