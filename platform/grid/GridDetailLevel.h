#pragma once
// A master-detail child level: expanding a master row shows the rows of a detail query bound to
// that master row. The rows are read once per master row while it stays expanded.
#include "platform/grid/GridCellStyle.h"
#include "platform/grid/GridColumn.h"

#include <functional>
#include <memory>
#include <vector>

KW_NS_BEGIN
namespace grid {

struct GridDetailLevel {
    QString name;
    std::vector<GridColumn> columns;
    // Reads the detail rows of one master row (for example: sets the detail query's parameters from
    // the master's values, opens it and copies its rows into a TableRowSource).
    std::function<std::unique_ptr<GridRowSource>(const GridRecord& master)> rowsOf;

    bool active() const { return static_cast<bool>(rowsOf); }
};

} // namespace grid
KW_NS_END
