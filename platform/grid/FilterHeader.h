#pragma once
// The grid's column titles with a filter button at the right end of each data column's title: drawn
// while the mouse is over the title, and always (filled) while the column is filtered. A click on it
// asks for the column's filter list; everywhere else the title works as before (click, move, resize).
#include "platform/grid/GridModel.h"

#include <QHeaderView>

KW_NS_BEGIN
namespace grid {

class FilterHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit FilterHeader(const GridModel* model, QWidget* parent = nullptr);

    void setFiltersEnabled(bool on);
    bool filtersEnabled() const { return enabled_; }
    // The filter button of a section in the header's viewport; empty when the section has none.
    QRect filterButtonRect(int section) const;

signals:
    void filterButtonClicked(int section);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int buttonAt(const QPoint& pos) const;
    void setHover(int section);

    const GridModel* model_;
    bool enabled_ = true;
    int hover_ = -1;
    bool pressedOnButton_ = false;
};

} // namespace grid
KW_NS_END
