#pragma once
// Makes the grid known to the form runtime: the component classes "Grid" (the table or banded
// view) and "DBGrid" (the plain data grid), their design keys (GridDesign.h), their `dataSource:`
// binding (a grid shows the whole dataset), Enter moving to the next column (wrapping within the
// row; the form runtime leaves Enter to a focused grid), and their events:
//   OnTitleClick          a column title was clicked (the handler reads clickedTitleField())
//   OnDblClick / OnCellDblClick   a row was double-clicked
//   OnFocusedRecordChanged        the focused row moved
//   OnFocusedItemChanged          the focused column moved
//   OnEnter / OnExit              the focus came into the grid or left it
//   OnKeyDown / OnKeyPress        a key reached the grid (the handler may swallow it)
// Call once at start-up, before the first form is built; later calls do nothing.
#include "platform/common/Namespace.h"

KW_NS_BEGIN
namespace data {
class DataSource;
}
namespace grid {

class GridView;

void registerGridComponents();

// Shows the dataset of a data source in the grid (replacing what it showed before).
void setGridDataSource(GridView& grid, data::DataSource* dataSource);
data::DataSource* gridDataSource(const GridView& grid);

} // namespace grid
KW_NS_END
