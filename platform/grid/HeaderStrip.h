#pragma once
// A strip drawn in line with the grid's column titles (the band row above them, the footer below
// the rows): it follows column widths, moves and horizontal scrolling.
#include "platform/grid/GridModel.h"

#include <QWidget>

class QTreeView;

KW_NS_BEGIN
namespace grid {

class HeaderStrip : public QWidget {
    Q_OBJECT
public:
    HeaderStrip(QTreeView* tree, const GridModel* model, QWidget* parent);
    QSize sizeHint() const override;

protected:
    // Horizontal extent, in this strip's coordinates, of a model column (empty when hidden).
    QRect sectionRect(int modelColumn) const;
    QTreeView* tree_;
    const GridModel* model_;
};

// The band row: one caption over the columns of each visible band.
class BandHeader : public HeaderStrip {
    Q_OBJECT
public:
    BandHeader(QTreeView* tree, const GridModel* model, const std::vector<GridBand>* bands, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const std::vector<GridBand>* bands_;
};

// The footer row: each column's visible summary text.
class GridFooter : public HeaderStrip {
    Q_OBJECT
public:
    GridFooter(QTreeView* tree, const GridModel* model, QWidget* parent);
    bool hasVisibleSummaries() const;

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace grid
KW_NS_END
