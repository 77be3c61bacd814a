/*
 * Measures a time budget shared by several checks: the clock starts at construction, and callers
 * read what is left or the reason to stop.
 */
#include "services/PrazoConsultas.h"

#include "shell/InstallationSettings.h"

#include <algorithm>

KW_NS_BEGIN

PrazoConsultas::PrazoConsultas(int totalMs) : totalMs_(totalMs)
{
    relogio_.start();
}

int PrazoConsultas::totalConfiguradoMs()
{
    // A comma counts as the decimal mark, so "2,5" gives 2500 ms. Unreadable text, zero, negatives
    // and values from 86400 s upwards give the default.
    QString texto = installationSetting("KORVO_SEFAZ_DEADLINE", QStringLiteral("Sefaz/DeadlineSeconds")).value_or(QString()).trimmed();
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double segundos = texto.toDouble(&ok);
    return ok && segundos > 0 && segundos < 24 * 3600 ? static_cast<int>(segundos * 1000) : kTotalPadraoMs;
}

int PrazoConsultas::restanteMs() const
{
    return static_cast<int>(std::max<qint64>(0, totalMs_ - relogio_.elapsed()));
}

QString PrazoConsultas::motivoDeParada() const
{
    if (cancelado_)
        return QStringLiteral("consulta cancelada pelo usuário");
    if (esgotado())
        return QStringLiteral("tempo limite de %1 s das consultas esgotado").arg(QString::number(totalMs_ / 1000.0, 'g', 4).replace(QLatin1Char('.'), QLatin1Char(',')));
    return {};
}

KW_NS_END
