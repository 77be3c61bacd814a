#pragma once
// Showing a screen that an entry export made: modally after the server-clock check, or modelessly.
#include "platform/common/Namespace.h"

#include <QDateTime>

KW_NS_BEGIN

namespace ui {
class Form;
template <class T>
class FormVariable;
}

// The server's clock differs from the local one by more than three hours (0.125 day) either way;
// exactly three hours still agrees.
bool RelogioServidorDiferente(const QDateTime& servidor, const QDateTime& local);

inline constexpr const char* kMensagemRelogioDiferente = "Data/hora do servidor é muito diferente do computador local.";

// Shows the screen. Modal: reads the server's clock (DataHoraServidor) and the local clock; when
// they differ too much shows the warning and not the screen, otherwise shows the screen modally;
// either way the screen is freed before the call returns, and the result is false. Modeless: shows
// the screen and returns true at once; the screen stays alive (freed by LibExit at the latest).
// A screen without an owner becomes a window of the library's application object.
bool mostraTelaCriada(ui::Form* tela, bool modal);

// ExibeTela(screen variable, modal flag): as above, and a freed screen's variable is cleared.
template <class Tela>
void ExibeTela(Tela*& tela, bool modal)
{
    if (!mostraTelaCriada(tela, modal)) tela = nullptr;
}
// A form variable that clears itself when its form is freed.
template <class Tela>
void ExibeTela(ui::FormVariable<Tela>& tela, bool modal)
{
    mostraTelaCriada(tela, modal);
}

KW_NS_END
