#pragma once
// Spreadsheet export of a grid, as the global routines of unit U_KORVO offer it to every screen.
#include "platform/common/Namespace.h"

#include <QString>

KW_NS_BEGIN

namespace grid {
class GridView;
}

// Save dialog "Exportar dados do grid"; the chosen name, or empty when the user cancels or does
// not want to replace an existing file.
QString EscolheArquivoPlanilha();
// Exports every record of the grid to the chosen .xlsx/.xls file, then tells the user. Another
// extension raises "Extensão de arquivo não suportada!" and writes nothing; no name: nothing.
void ExportaGridPlanilha(const grid::GridView& grid);

KW_NS_END
