#pragma once
// A grid's settings from the form design data:
//
//   - name: grd_Pedido
//     class: Grid                      # banded/table view; DBGrid is the plain data grid
//     dataSource: DS_Pedido
//     readOnly: true                   # check-box columns refuse ticks too
//     selectionColumn: true            # the check-box selection column kept in the grid
//     footer: true                     # summary row (shown when a column has a visible summary)
//     enterMovesToNextColumn: true
//     alternatingRows: true
//     autoWidth: true                  # columns share the grid's width
//     footerText: "Quantidade->"       # fixed footer text at the start of the row, under no column
//     bands: [{caption: "Pedido", fixed: true, visible: true}]   # a band is as wide as its columns;
//                                      # fixed: true/left keeps it at the left, fixed: right at the right
//     columns:
//       - {field: VALOR, caption: "Valor", width: 80, format: ",0.00", visible: true, band: 0,
//          align: right, readOnly: true, sort: asc, groupIndex: -1,
//          checkBox: false, checked: "1", unchecked: "0",
//          footer: {kind: sum, format: ",0.00", visible: true}, groupFooter: {kind: sum}}
//       - {field: VALOR, footer: {kind: sum, field: SALDO}}   # the footer sums another field of the rows
//     detail:                          # the item level under each master row (the screen gives its rows)
//       name: lvl_ItemPedido
//       columns: [{field: QUANTIDADE, caption: "Quantidade", format: ",0.000", footer: {kind: sum}}]
//
// Summary kinds: sum, count, avg, min, max. Alignments: left, right, center.
#include "platform/grid/GridColumn.h"

#include <QStringList>

#include <stdexcept>

namespace YAML {
class Node;
}

KW_NS_BEGIN
namespace grid {

class GridView;

// The design keys a grid reads (beside the form runtime's own: name, class, dataSource, ...).
QStringList gridDesignKeys();

// Applies the keys to the grid; throws std::invalid_argument naming the bad key or value.
void applyGridDesign(GridView& grid, const YAML::Node& design);

} // namespace grid
KW_NS_END
