#pragma once
// The custom-draw hook: for each cell, code sees the row's values and the column and may set the
// cell's font colour, background and font style.
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridRowSource.h"

#include <QColor>

#include <functional>

KW_NS_BEGIN
namespace grid {

// Read access to one row's values by field name (null when the field does not exist).
class GridRecord {
public:
    GridRecord(const GridRowSource* source, int row) : source_(source), row_(row) {}
    int row() const { return row_; }
    data::Variant value(const QString& fieldName) const;
    QString text(const QString& fieldName) const { return value(fieldName).toString(); }

private:
    const GridRowSource* source_;
    int row_;
};

struct GridCell {
    GridRecord record;
    const GridColumn* column;  // null for the selection column
    bool detail = false;       // a row of the detail level
    bool selected = false;     // the row is the focused/selected one
};

struct GridCellStyle {
    QColor textColor;          // invalid: the view's own colour
    QColor background;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
};

using CustomDrawCell = std::function<void(const GridCell& cell, GridCellStyle& style)>;

} // namespace grid
KW_NS_END
