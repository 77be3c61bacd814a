/*
 * Puts a shared guard around a descendant's preview and print buttons and offers the ways out for
 * a report: preview, printer, PDF and workbook. FormCreate takes over whatever click handlers are
 * wired at that moment, so a descendant's own must be in place before it runs. Both buttons share
 * one flag, so a click on one is also ignored while the other's handler runs. Reports are passed
 * as functions, and the pages are laid out when the function is called.
 */
#include "framework/C_Print_Form5.h"

#include "framework/C_Preview.h"
#include "framework/C_RelatorioExportar.h"
#include "platform/report/OpenDocument.h"
#include "platform/report/PageDocument.h"
#include "platform/report/PrinterDialog.h"
#include "platform/sheet/DataSetXlsx.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>

KW_NS_BEGIN

TF_Print_Form5::TF_Print_Form5(QWidget* owner, const QString& design)
    : ui::Form(owner, design), Ui_TF_Print_Form5(this)
{
    bindLanguage(ui::LanguageDispatcher::main());
}

void TF_Print_Form5::FormCreate()
{
    QApplication::processEvents();
    // The descendant's handlers of the two buttons run behind the guard from now on.
    EventoVisualizaFilho = handler(B_Visualiza, QStringLiteral("OnClick"));
    EventoImprimeFilho = handler(B_Imprime, QStringLiteral("OnClick"));
    // The originals must be saved before this point. Read after the replacement, they would be the
    // wrappers themselves, and a click would re-enter ChamaFilho, find the flag set and do
    // nothing.
    setHandler(B_Visualiza, QStringLiteral("OnClick"),
               ui::Handler::fromFunction(QStringLiteral("ChamaVisualizaFilho"), [this](QObject* s) { ChamaFilho(EventoVisualizaFilho, s); }));
    setHandler(B_Imprime, QStringLiteral("OnClick"),
               ui::Handler::fromFunction(QStringLiteral("ChamaImprimeFilho"), [this](QObject* s) { ChamaFilho(EventoImprimeFilho, s); }));
    BotaoClicado = false;
}

void TF_Print_Form5::ChamaFilho(const ui::Handler& filho, QObject* sender)
{
    // Comes before the guard test, so even an ignored click clears the active control.
    clearActiveControl();
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    // Drops the flag on an exception as well; otherwise one failed report would leave both buttons
    // dead. It holds a reference, so it resets the member and not a copy.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{BotaoClicado};
    // Qt's meta-call layout: entry 0 is for the return value, null here, and the following entries
    // point to the arguments, hence the address of sender.
    void* args[] = {nullptr, &sender};
    filho(args);
}

void TF_Print_Form5::FormShow() {}
void TF_Print_Form5::B_VisualizaClick() {}
void TF_Print_Form5::B_ImprimeClick() {}

void TF_Print_Form5::B_SairClick()
{
    closeForm();
}

void TF_Print_Form5::B_ConfiguraClick()
{
    QPrinter printer(QPrinter::HighResolution);
    // No report is laid out here, so the page count passed is 0.
    report::printerDialog().choose(printer, 0, this);
}

void TF_Print_Form5::ToolButton6Click()
{
    closeForm();
}

void TF_Print_Form5::Preview(QObject*, const Report& report)
{
    const std::unique_ptr<TF_Preview, void (*)(TF_Preview*)> preview(ui::Form::create<TF_Preview>(this),
                                                                       [](TF_Preview* f) { f->release(); });
    preview->Execute(report);
}

bool TF_Print_Form5::Imprime(const Report& report)
{
    // Laid out before the dialog opens because the dialog takes the page count. The function must
    // return a non-null source, as it is used unchecked.
    const auto pages = report();
    QPrinter printer(QPrinter::HighResolution);
    if (!report::printerDialog().choose(printer, pages->pageCount(), this))
        return false;
    report::printPages(*pages, printer);
    return true;
}

void TF_Print_Form5::exportar_relatorio(data::DataSet* Q_Registro, const Report& ppRelatorio, int NumeroTotalColunas)
{
    const ui::FormPtr<TF_RelatorioExportar> F_RelatorioExportar(ui::Form::create<TF_RelatorioExportar>(this));
    // The fields are filled before showModal because the dialog reads them when the user saves.
    // Q_Registro is a plain pointer and must stay valid until the dialog closes; if it is null,
    // the workbook export does nothing.
    F_RelatorioExportar->Q_Registro = Q_Registro;
    F_RelatorioExportar->ppRelatorio = ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->showModal();
}

void TF_Print_Form5::exportar_pdf(const Report& report, const QString& caminho)
{
    // The question appears only for an existing file, and an answer other than Yes returns before
    // report() is called, so a refusal costs no layout.
    if (QFileInfo::exists(caminho)
        && ui::messageBox(QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?"), ui::MsgIcon::Warning,
                          ui::MsgButtons::YesNo) != ui::mrYes)
        return;
    report::writePdf(*report(), caminho);
    ui::showMessage(QStringLiteral("Relatório exportado com sucesso"));
}

void TF_Print_Form5::exportar_excel2(data::DataSet& Q_Registro, const QString& caminho)
{
    // Covers the writing alone. The return in the handler keeps the question about opening the
    // file from following a failed export.
    try {
        sheet::writeDataSetXlsx(Q_Registro, caminho, QStringLiteral("Relatório"), true);
    } catch (const std::exception&) {
        ui::showMessage(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice."));
        return;
    }
    if (ui::messageBox(QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"), ui::MsgIcon::Confirmation,
                       ui::MsgButtons::YesNo, QStringLiteral(".:: Processo Concluído ::.")) == ui::mrYes)
        AbrePlanilha(caminho);
}

void TF_Print_Form5::AbrePlanilha(const QString& arquivo)
{
    if (!report::openDocument(arquivo))
        ui::showMessage(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\nVerifique se algum destes softwares estão instalado!"),
                        ui::MsgIcon::Warning, QStringLiteral(".:: Advertência ::."));
}

KW_NS_END
