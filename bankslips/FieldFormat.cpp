/*
 * Turns free text into fixed-width upper-case fields, drops leading zeros and applies edit masks.
 * FormatarCampo cleans the text before it cuts and pads, so its result has exactly width
 * characters. The bank codes and the padded check-digit input rely on that fixed length.
 */
#include "bankslips/FieldFormat.h"

#include "platform/text/EditMask.h"

#include <QStringList>

#include <algorithm>

KW_NS_BEGIN
namespace boleto {

namespace {

bool isAsciiLetterOrDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

bool isAllowed(QChar c) {
    static const QString punctuation = QStringLiteral("`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>");
    return c == u' ' || isAsciiLetterOrDigit(c) || punctuation.contains(c);
}

QChar unaccented(QChar c) {
    static const struct { const char16_t* from; char16_t to; } kFolds[] = {
        {u"ÀÁÂÃÄàáâãä", u'A'}, {u"Çç", u'C'}, {u"ÈÉÊËèéêë", u'E'}, {u"ÌÍÎÏìíîï", u'I'},
        {u"Ññ", u'N'}, {u"ÒÓÔÕÖòóôõö", u'O'}, {u"ÙÚÛÜùúûü", u'U'}};
    for (const auto& f : kFolds)
        if (QStringView(f.from).contains(c)) return QChar(f.to);
    return QChar(u' ');
}

}  // namespace

QString FormatarCampo(const QString& text, int width, bool leftAligned, QChar fill) {
    if (!isAsciiLetterOrDigit(fill)) fill = u' ';
    // Trimming comes before folding, so outer blanks take no width, while a blank that replaces an
    // unknown character stays in the field.
    QString cleaned = text.toUpper().trimmed();
    for (QChar& c : cleaned)
        if (!isAllowed(c)) c = unaccented(c);
    // Zero when the text fills or exceeds the field. Right-aligned to width 4 with fill '0', "7"
    // becomes "0007" and "123456" becomes "3456".
    const qsizetype pad = std::max<qsizetype>(0, width - cleaned.size());
    const QString fitted = leftAligned ? cleaned.left(width) + QString(pad, fill)
                                       : QString(pad, fill) + cleaned.right(width);
    return fitted.toUpper();
}

QString RemoverZerosEsquerda(const QString& text) {
    // Whatever precedes the match is dropped, not just zeros: "00A12" gives "12" and "00-5" gives
    // "-5".
    const auto first = std::find_if(text.begin(), text.end(),
                                    [](QChar c) { return c == u'-' || (c >= u'1' && c <= u'9'); });
    return first == text.end() ? QString() : text.mid(first - text.begin());
}

QString FormatarMascara(const QString& mask, const QString& text) { return text::formatMaskText(mask, text); }

}  // namespace boleto
KW_NS_END
