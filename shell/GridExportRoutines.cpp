/*
 * Asks for a target file, confirms before replacing an existing one, and writes the grid to it; an
 * empty name is the signal that stops the export between the two routines.
 */
#include "shell/GridExportRoutines.h"

#include "platform/grid/GridExport.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>

KW_NS_BEGIN

QString EscolheArquivoPlanilha()
{
    ui::SaveFileRequest request;
    request.title = QStringLiteral("Exportar dados do grid");
    request.filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    request.defaultExt = QStringLiteral("Null");
    const QString name = ui::dialogs().saveFileName(request);
    if (name.isEmpty() || !QFileInfo::exists(name)) return name;
    const int answer = ui::messageBox(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), ui::MsgIcon::Confirmation,
                                      ui::MsgButtons::YesNo);
    // Only an explicit Yes keeps the name; another answer yields the same empty result as a
    // cancelled dialog.
    return answer == ui::mrYes ? name : QString();
}

void ExportaGridPlanilha(const grid::GridView& grid)
{
    const QString name = EscolheArquivoPlanilha();
    if (name.isEmpty()) return;
    grid::exportGridToFile(grid, name);  // checks the extension before writing anything
    ui::showMessage(QStringLiteral("Exportação do grid concluída."), ui::MsgIcon::Information);
}

KW_NS_END
