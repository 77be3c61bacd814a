#pragma once
// TF_Print_Form5: base of the report-parameter screens. B_Visualiza and B_Imprime run the handlers
// the descendant wired to them behind a guard: a second click while one runs is ignored. It shows
// reports in the preview form and exports a report to PDF or a dataset to a spreadsheet.
#include "bindings/TF_Print_Form5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

#include <functional>
#include <memory>

KW_NS_BEGIN

namespace data {
class DataSet;
}
namespace report {
class PageSource;
}

class TF_Print_Form5 : public ui::Form, public Ui_TF_Print_Form5 {
    Q_OBJECT
    KW_FORM_CLASS(TF_Print_Form5)
public:
    using Report = std::function<std::shared_ptr<const report::PageSource>()>;

    explicit TF_Print_Form5(QWidget* owner = nullptr, const QString& design = QStringLiteral("TF_Print_Form5"));


    // Whether a guarded click is running.
    bool botaoClicado() const { return BotaoClicado; }

    // Shows the report in a new preview form (released afterwards, also on error).
    void Preview(QObject* sender, const Report& report);
    // Prints the report through the printer dialog; false when the user cancelled it.
    bool Imprime(const Report& report);
    // The export dialog for the rows of Q_Registro (spreadsheet) and the report (PDF), shown modally.
    void exportar_relatorio(data::DataSet* Q_Registro, const Report& ppRelatorio, int NumeroTotalColunas);
    // Writes the report to the PDF file, asking before overwriting one.
    void exportar_pdf(const Report& report, const QString& caminho);
    // Writes the dataset to a workbook (sheet "Relatório" and an empty second sheet) and offers to
    // open it; every error ends in one message.
    void exportar_excel2(data::DataSet& Q_Registro, const QString& caminho);
    // Opens the workbook with the program associated with it.
    void AbrePlanilha(const QString& arquivo);

public slots:
    void FormCreate();
    // Hooks the descendants call.
    void FormShow();
    void B_VisualizaClick();
    void B_ImprimeClick();
    void B_SairClick();
    // For buttons descendants add: the printer dialog, and closing the form.
    void B_ConfiguraClick();
    void ToolButton6Click();

private:
    void ChamaFilho(const ui::Handler& filho, QObject* sender);

    bool BotaoClicado = false;
    ui::Handler EventoVisualizaFilho;
    ui::Handler EventoImprimeFilho;
};

KW_NS_END
