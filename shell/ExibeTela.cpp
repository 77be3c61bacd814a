/*
 * Adopts a screen into the library's application object and shows it; the bool result tells
 * callers whether the screen was left alive.
 */
#include "shell/ExibeTela.h"

#include "shell/LibraryApplication.h"
#include "shell/U_KORVO.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QPointer>

KW_NS_BEGIN

namespace {

constexpr qint64 kToleranciaSegundos = 3 * 60 * 60;  // 0.125 day

} // namespace

bool RelogioServidorDiferente(const QDateTime& servidor, const QDateTime& local)
{
    // With the server at 12:00:00, local times from 09:00:00 to 15:00:00 agree and 15:00:01 does
    // not.
    return servidor.addSecs(-kToleranciaSegundos) > local || servidor.addSecs(kToleranciaSegundos) < local;
}

bool mostraTelaCriada(ui::Form* tela, bool modal)
{
    adoptLibraryWindow(tela);
    const QDateTime servidor = DataHoraServidor();
    const QDateTime local = QDateTime::currentDateTime();
    if (!modal) {
        tela->showModeless();
        return true;
    }
    // The screen can be destroyed while the message box or modal loop runs; the guard then reads
    // null and a second free is avoided.
    QPointer<ui::Form> guard(tela);
    if (RelogioServidorDiferente(servidor, local))
        ui::messageBox(QString::fromUtf8(kMensagemRelogioDiferente), ui::MsgIcon::Warning, ui::MsgButtons::OK);
    else
        tela->showModal();
    if (guard)
        guard->free();
    return false;
}

KW_NS_END
