/*
 * Sets up the heading of an inconsistency listing and prints the form's query under it. FormCreate
 * fills the heading with the current company and a one-day period; both values are public fields,
 * read only when B_ImprimeClick builds the report, so a caller can replace them after creation.
 */
#include "framework/C_ProcessarContabilizacaoInconsistencia.h"

#include "framework/RelatorioInconsistencia.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/grid/GridComponents.h"
#include "platform/grid/GridView.h"
#include "platform/report/PrinterDialog.h"
#include "platform/report/ReportError.h"
#include "platform/text/DateTimeFormat.h"
#include "shell/U_KORVO.h"

#include <QPrinter>

KW_NS_BEGIN

ui::FormVariable<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

namespace {
// The form's design holds a grid: the grid classes must be known before it is built.
QWidget* withGridClasses(QWidget* owner)
{
    grid::registerGridComponents();
    return owner;
}
} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(withGridClasses(owner), QStringLiteral("TF_ProcessarContabilizacaoInconsistencia")), Ui_TF_ProcessarContabilizacaoInconsistencia(this)
{
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    TF_Single_Form5::FormCreate();
    sEmpresaContabil = NomeEmpresa(EmpresaAtual());
    // Uses the date from DataHoraServidor(). The period starts and ends on that day, so the same
    // text stands on both sides of " a ".
    const QString hoje = text::formatDateTime(QStringLiteral("ddddd"), DataHoraServidor().date());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    const auto relatorio = RelatorioInconsistencias(*Q_Inconsistencia, sEmpresaContabil, sPeriodoContabil);
    const auto pages = relatorio->generate();
    QPrinter printer(QPrinter::HighResolution);
    // There is no dialog to cancel, so a missing default printer is raised as an error before
    // anything is sent to print.
    if (!report::printerDialog().useDefault(printer))
        throw report::ReportError(QStringLiteral("Nenhuma impressora instalada."));
    report::printPages(*pages, printer);
}

KW_NS_END
