/*
 * Asks for a path and a format and passes the export to an inner TF_Print_Form5, which is created
 * with the dialog and never shown here. The caller sets the dataset and the report before showing
 * the dialog; saving then uses the one that fits the chosen format.
 */
#include "framework/C_RelatorioExportar.h"

#include "platform/ui/Dialogs.h"

KW_NS_BEGIN

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner)
    : TF_Consult_Form5(owner, QStringLiteral("TF_RelatorioExportar")), Ui_TF_RelatorioExportar(this)
{
}

void TF_RelatorioExportar::FormCreate()
{
    TF_Consult_Form5::FormCreate();
    F_Print_Form5.reset(ui::Form::create<TF_Print_Form5>(this));
}

void TF_RelatorioExportar::FormShow()
{
    TF_Consult_Form5::FormShow();
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::FormDestroy()
{
    // Released before the base class's own clean-up, the reverse of the order in FormCreate.
    F_Print_Form5.reset();
    TF_Consult_Form5::FormDestroy();
}

void TF_RelatorioExportar::b_arquivoClick()
{
    ui::SaveFileRequest pedido;
    pedido.filter = QStringLiteral("Excel|*.xlsx|PDF|*.pdf");
    pedido.defaultExt = QStringLiteral("xlsx");
    pedido.fileName = caminho->text();
    const QString arquivo = ui::dialogs().saveFileName(pedido);
    // An empty name means no file was chosen, so the path already typed stays.
    if (!arquivo.isEmpty())
        caminho->setText(arquivo);
}

void TF_RelatorioExportar::B_LocalizaClick()
{
    TF_Consult_Form5::B_LocalizaClick();
    const QString arquivo = caminho->text();
    if (arquivo.isEmpty()) {
        ui::showMessage(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        caminho->setFocus();
        return;
    }
    // The format is matched by the item's text; a text other than "PDF" takes the workbook branch.
    // The report is tested first because calling an empty std::function throws.
    if (cxComboFormaExportar->currentText() == QLatin1String("PDF")) {
        if (ppRelatorio)
            F_Print_Form5->exportar_pdf(ppRelatorio, arquivo + QStringLiteral(".pdf"));
    } else if (Q_Registro) {
        F_Print_Form5->exportar_excel2(*Q_Registro, arquivo);
    }
}

KW_NS_END
