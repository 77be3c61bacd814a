/*
 * Small helpers without shared state: text replacement and line joining, a conditional choice
 * between two variants, rounding by way of four decimals, and the temporary directory. IIf relies
 * on a local conversion that throws on anything it cannot read as true or false, so a bad
 * condition never silently picks a side.
 */
#include "shell/TextRoutines.h"

#include "shell/Rotinas.h"

#include <QDir>
#include <QMetaType>
#include <QStringList>

#include <cmath>
#include <stdexcept>

KW_NS_BEGIN

QString SubstituiTexto(const QString& texto, const QString& procura, const QString& substituto)
{
    // QString::replace with an empty search text would insert the substitute around every
    // character.
    if (procura.isEmpty()) return texto;
    QString out = texto;
    return out.replace(procura, substituto, Qt::CaseSensitive);  // QString::replace never rescans
}

QString JuntaLinhas(const QString& linhas)
{
    QString out;
    // Both line endings are reduced to LF first; the copy is needed because replace works in
    // place.
    const QStringList lines = QString(linhas).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    // An empty line still adds its blank: "a", "", "b" become "a  b" with two blanks.
    for (const QString& line : lines) out += TiraBrancos(line) + u' ';
    return TiraBrancos(out);
}

namespace {
bool variantToBoolean(const data::Variant& v)
{
    if (data::isNull(v)) throw std::invalid_argument("IIf: condição nula não é um valor lógico");
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QString: {
        const QString text = v.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
        bool ok = false;
        const double number = text.toDouble(&ok);
        // Numeric texts count as well: "0" is false, "2.5" is true.
        if (!ok) throw std::invalid_argument("IIf: '" + text.toStdString() + "' não é um valor lógico");
        return number != 0.0;
    }
    default: {
        bool ok = false;
        const double number = v.toDouble(&ok);
        if (!ok) throw std::invalid_argument("IIf: condição não é um valor lógico");
        return number != 0.0;
    }
    }
}
} // namespace

data::Variant IIf(const data::Variant& condicao, const data::Variant& seVerdadeiro, const data::Variant& seFalso)
{
    return variantToBoolean(condicao) ? seVerdadeiro : seFalso;
}

qint64 ArredondaInteiro(double valor)
{
    // Rounding to four decimals comes first and can lift a value to the half: 2.49996 becomes
    // 25000, then 2 with remainder 5000, and gives 3.
    const auto currency = static_cast<qint64>(std::nearbyint(valor * 10000.0));  // the currency's four decimals
    const qint64 inteiro = currency / 10000;                                     // toward zero
    const qint64 fracao = currency % 10000;                                      // negative for negatives
    return fracao >= 5000 ? inteiro + 1 : inteiro;
}

QString DiretorioTemporario()
{
    QString path = QDir::toNativeSeparators(QDir::tempPath());
    // A root directory already ends with the separator, so it is added only when absent.
    if (!path.endsWith(QDir::separator())) path += QDir::separator();
    return path;
}

KW_NS_END
