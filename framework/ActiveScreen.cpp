/*
 * All three functions share one static string, built on first use; it holds just the latest name,
 * not a stack.
 */
#include "framework/ActiveScreen.h"

KW_NS_BEGIN

namespace {
QString& activeScreenName()
{
    static QString name;
    return name;
}
} // namespace

QString NomeTelaAtiva() { return activeScreenName(); }

void RegistraTelaAtiva(const QString& nome) { activeScreenName() = nome; }

void EsqueceTelaAtiva(const QString& nome)
{
    if (activeScreenName() == nome)
        activeScreenName().clear();
}

KW_NS_END
