/*
 * Reads Brazilian-style numbers by matching the text against one expression, then rebuilding it in
 * C notation for QLocale. The throwing overload wraps the one that reports through ok.
 */
#include "platform/text/NumberParse.h"

#include "platform/text/ConvertError.h"
#include "platform/text/FormatSettings.h"

#include <QLocale>
#include <QRegularExpression>

KW_NS_BEGIN
namespace text {

namespace {
// sign, integer digits (plain or grouped by thousands), decimals, exponent
const QRegularExpression kNumber(QStringLiteral(R"(^\s*([+-]?)(\d{1,3}(?:\.\d{3})+|\d*)(?:,(\d*))?(?:[eE]([+-]?\d+))?\s*$)"));
} // namespace

double parseFloat(const QString& text, bool* ok)
{
    *ok = false;
    const QRegularExpressionMatch m = kNumber.match(text);
    if (!m.hasMatch()) return 0.0;
    QString integer = m.captured(2);
    const QString fraction = m.captured(3);
    // The expression also matches blanks, a lone sign or a lone comma, which are refused here.
    if (integer.isEmpty() && fraction.isEmpty()) return 0.0;
    integer.remove(kThousandSeparator);
    // "-1.234,5e2" is rebuilt as "-1234.5e2", and ",5" as "0.5". "12.34" never gets here, since
    // points must separate groups of three.
    QString plain = m.captured(1) + (integer.isEmpty() ? QStringLiteral("0") : integer);
    if (!fraction.isEmpty()) plain += u'.' + fraction;
    if (m.capturedLength(4) > 0) plain += u'e' + m.captured(4);
    return QLocale::c().toDouble(plain, ok);
}

double parseFloat(const QString& text)
{
    bool ok = false;
    const double value = parseFloat(text, &ok);
    if (!ok) throw ConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(text).toStdString());
    return value;
}

} // namespace text
KW_NS_END
