#pragma once
// The name of the library screen shown last, kept for the library while it lives (the simple base
// forms record themselves when shown and forget themselves when freed).
#include "platform/common/Namespace.h"

#include <QString>

KW_NS_BEGIN

QString NomeTelaAtiva();
void RegistraTelaAtiva(const QString& nome);
// Forgets the name only when it is still the one recorded (another screen may have been shown since).
void EsqueceTelaAtiva(const QString& nome);

KW_NS_END
