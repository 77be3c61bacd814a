#pragma once
// TF_Listagem5: the listing of a record list's grid, built at run time from the grid's columns on
// the default layout: one column title and one data text per column, placed one after the other
// at the column's width. A listing wider than a portrait page turns to landscape; a column that
// still does not fit is left out. Numbers are right-aligned (and, for the grid-suite views, texts
// and dates as well).
#include "framework/C_Relatorio_Default5.h"

KW_NS_BEGIN

namespace grid {
class GridView;
}

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    // The kinds of grid a list screen may print.
    enum class GridKind { DBGrid, TableView, BandedTableView };

    TF_Listagem5();

    // Builds the listing from the grid and the dataset behind it; false (and nothing built) when
    // the grid shows no dataset.
    bool CriaRelatorio(grid::GridView& grid, GridKind kind);
    // Field names of the columns the listing prints, in order.
    QStringList printedFields() const;
};

// The listing while one is being shown (null otherwise).
extern TF_Listagem5* F_Listagem5;

KW_NS_END
