#pragma once
// A strip drawn in line with the grid's column titles (the band row above them, the footer below
// the rows): it follows column widths, moves and horizontal scrolling.
#include "platform/grid/FrozenColumns.h"
#include "platform/grid/GridModel.h"

#include <QVariantList>
#include <QWidget>

#include <functional>

class QTreeView;

KW_NS_BEGIN
namespace grid {

// The overlays of the columns fixed at the left and at the right.
struct FixedSides {
    const FrozenColumns* left = nullptr;
    const FrozenColumns* right = nullptr;
};

class HeaderStrip : public QWidget {
    Q_OBJECT
public:
    HeaderStrip(QTreeView* tree, const GridModel* model, FixedSides fixed, QWidget* parent);
    QSize sizeHint() const override;

protected:
    // Horizontal extent, in this strip's coordinates, of a model column (empty when hidden); the
    // fixed columns do not scroll.
    QRect sectionRect(int modelColumn) const;
    // The overlay that shows a model column in place; nullptr when the column scrolls.
    const FrozenColumns* fixedOverlay(int modelColumn) const;
    // Left edge of the grid's viewport in this strip's coordinates.
    int viewportLeft() const;
    // Where the scrolling columns show: between the fixed columns of either side.
    QRect scrollingArea() const;
    // Paints the scrolling layer (clipped off the fixed columns), then the fixed one over it.
    void paintLayers(QPainter& painter, const std::function<void(bool fixedLayer)>& paint) const;

    QTreeView* tree_;
    const GridModel* model_;
    FixedSides fixed_;
};

// The band row: one caption over the columns of each visible band.
class BandHeader : public HeaderStrip {
    Q_OBJECT
public:
    BandHeader(QTreeView* tree, const GridModel* model, FixedSides fixed, const std::vector<GridBand>* bands, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const std::vector<GridBand>* bands_;
};

// The footer row: each column's visible summary text, and an optional fixed text at the start of
// the row that belongs to no column (it does not scroll).
class GridFooter : public HeaderStrip {
    Q_OBJECT
    // The texts as drawn, for readers outside the library: {text, left, right} in this strip's
    // coordinates; a text cut short where something lies over it carries "cut": true.
    Q_PROPERTY(QVariantList shownTexts READ shownTexts)
public:
    GridFooter(QTreeView* tree, const GridModel* model, FixedSides fixed, QWidget* parent);
    bool hasVisibleSummaries() const;
    void setLeadingText(const QString& text);
    const QString& leadingText() const { return leadingText_; }
    // Where the fixed text is drawn, in this strip's coordinates (empty without a text): it ends
    // before the first summary text it would overlap.
    QRect leadingTextRect() const;
    // Where a grid column's summary text is drawn (empty when it shows none).
    QRect summaryTextRect(int gridColumn) const;
    QVariantList shownTexts() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Qt::Alignment summaryAlignment(const GridColumn& column) const;
    // Where a column's summary text is laid out: its shown part.
    QRect summaryArea(int gridColumn) const;

    QString leadingText_;
};

} // namespace grid
KW_NS_END
