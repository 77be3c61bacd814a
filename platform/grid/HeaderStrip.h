#pragma once
// A strip drawn in line with the grid's column titles (the band row above them, the footer below
// the rows): it follows column widths, moves and horizontal scrolling.
#include "platform/grid/FrozenColumns.h"
#include "platform/grid/GridModel.h"

#include <QWidget>

#include <functional>

class QTreeView;

KW_NS_BEGIN
namespace grid {

class HeaderStrip : public QWidget {
    Q_OBJECT
public:
    HeaderStrip(QTreeView* tree, const GridModel* model, const FrozenColumns* frozen, QWidget* parent);
    QSize sizeHint() const override;

protected:
    // Horizontal extent, in this strip's coordinates, of a model column (empty when hidden); the
    // fixed columns do not scroll.
    QRect sectionRect(int modelColumn) const;
    bool fixedShown() const;
    // Paints the scrolling layer (clipped off the fixed columns), then the fixed one over it.
    void paintLayers(QPainter& painter, const std::function<void(bool fixedLayer)>& paint) const;

    QTreeView* tree_;
    const GridModel* model_;
    const FrozenColumns* frozen_;
};

// The band row: one caption over the columns of each visible band.
class BandHeader : public HeaderStrip {
    Q_OBJECT
public:
    BandHeader(QTreeView* tree, const GridModel* model, const FrozenColumns* frozen, const std::vector<GridBand>* bands,
               QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const std::vector<GridBand>* bands_;
};

// The footer row: each column's visible summary text.
class GridFooter : public HeaderStrip {
    Q_OBJECT
public:
    GridFooter(QTreeView* tree, const GridModel* model, const FrozenColumns* frozen, QWidget* parent);
    bool hasVisibleSummaries() const;

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace grid
KW_NS_END
