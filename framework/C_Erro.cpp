#include "framework/C_Erro.h"

#include "framework/C_ProcessarContabilizacaoInconsistencia.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionHook.h"
#include "shell/LibraryApplication.h"
#include "shell/LibraryQuery.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>

#include <cstdio>

KW_NS_BEGIN

ui::FormVariable<TF_Erro> F_Erro;

namespace {

const QString kOnlineAccountingMark = QStringLiteral("CTB_ONLINE");

// The ERP's text for the user of a raw error message.
QString userText(const QString& rawMessage)
{
    auto query = libraryQuery(QStringLiteral("SELECT KORVO.PKG_ERRO.MENSAGEM_ERRO(:1) MENSAGEM FROM DUAL"));
    query->paramByName(QStringLiteral("1")).setAsString(rawMessage);
    return firstValue(*query).toString();
}

// Shows the inconsistencies of the failed posting (only when there are any) and frees the form.
void showInconsistencies()
{
    auto* form = ui::Form::create<TF_ProcessarContabilizacaoInconsistencia>(Application());
    F_ProcessarContabilizacaoInconsistencia = form;
    try {
        form->Q_Inconsistencia->close();
        form->Q_Inconsistencia->open();
        if (!form->Q_Inconsistencia->isEmpty())
            form->showModal();
    } catch (...) {
        F_ProcessarContabilizacaoInconsistencia = nullptr;
        form->release();
        throw;
    }
    F_ProcessarContabilizacaoInconsistencia = nullptr;
    form->release();
}

// The inconsistency table only ever holds those of the last posting.
void resetInconsistencies()
{
    executeOnLibraryDatabase(QStringLiteral("BEGIN KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA; "
                                            "DELETE FROM KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO; END;"));
}

} // namespace

TF_Erro::TF_Erro(QWidget* owner)
    : ui::Form(owner, QStringLiteral("TF_Erro")), Ui_TF_Erro(this)
{
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
}

void TF_Erro::Translate(QObject*, const std::exception& error)
{
    const QString message = QString::fromUtf8(error.what());
    if (!message.contains(kOnlineAccountingMark)) {
        mostraMensagem(message);
        return;
    }
    try {
        processaInconsistenciasContabeis();
    } catch (const std::exception& failure) {
        // The posting failed either way: the user learns it from the raw messages.
        mostraMensagem(message + QLatin1Char('\n') + QString::fromUtf8(failure.what()));
    }
}

void TF_Erro::mostraMensagem(const QString& mensagemTecnica)
{
    sMensagemTecnica = mensagemTecnica;
    QString shown;
    try {
        shown = userText(mensagemTecnica);
    } catch (const std::exception& failure) {
        // No translation (the database may be unreachable): the raw message is all there is.
        std::fprintf(stderr, "error text not translated: %s\n", failure.what());
        shown = mensagemTecnica;
    }
    if (isModal()) {
        // An error while another one is on screen (a timer of some screen): the form is busy, a
        // second modal loop on it would leave the first one without a window to close it.
        ui::showMessage(shown, ui::MsgIcon::Error);
        return;
    }
    Memo1->setPlainText(shown);
    showModal();
}

void TF_Erro::processaInconsistenciasContabeis()
{
    executeOnLibraryDatabase(QStringLiteral("BEGIN KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;"));
    try {
        showInconsistencies();
    } catch (...) {
        resetInconsistencies();
        throw;
    }
    resetInconsistencies();
}

QString TF_Erro::informacoesTecnicas() const
{
    return QStringList{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                       QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica}
        .join(QLatin1Char('\n'));
}

void TF_Erro::SpeedButton1Click() { setModalResult(ui::mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click() { QApplication::clipboard()->setText(informacoesTecnicas()); }

void InstalaTratamentoErros()
{
    ui::setExceptionHandler([](QObject* sender, const std::exception& error) {
        if (F_Erro)
            F_Erro->Translate(sender, error);
        else
            ui::showMessage(QString::fromUtf8(error.what()), ui::MsgIcon::Error);
    });
}

KW_NS_END
