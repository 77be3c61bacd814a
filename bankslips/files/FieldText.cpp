/*
 * Cleans free text down to capitals, digits, blanks and ASCII punctuation, then cuts or pads it to
 * a field's width, a right-aligned field keeping its last characters and a left-aligned one its
 * first.
 */
#include "bankslips/files/FieldText.h"

KW_NS_BEGIN
namespace boleto {

namespace {

bool isAllowed(QChar c) {
    static const QString punctuation = QStringLiteral("`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>");
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
           punctuation.contains(c);
}

QChar folded(QChar c) {
    static const struct { const char16_t* from; char16_t to; } kFolds[] = {
        {u"ÀÁÂÃÄ", u'A'}, {u"Ç", u'C'}, {u"ÈÉÊË", u'E'}, {u"ÌÍÎÏ", u'I'},
        {u"Ñ", u'N'},     {u"ÒÓÔÕÖ", u'O'}, {u"ÙÚÛÜ", u'U'}};
    for (const auto& f : kFolds)
        if (QStringView(f.from).contains(c)) return QChar(f.to);
    return QChar(u' ');
}

}  // namespace

QString fitField(const QString& text, int width, bool leftAligned, QChar fill) {
    const bool fillIsPlain = (fill >= u'0' && fill <= u'9') || (fill >= u'A' && fill <= u'Z') ||
                             (fill >= u'a' && fill <= u'z');
    if (!fillIsPlain) fill = u' ';
    // Upper-casing comes first because the fold table holds capitals only: "ação" becomes "AÇÃO",
    // then "ACAO". A character found neither there nor among the allowed ones becomes a single
    // blank, so the length holds.
    QString cleaned = text.toUpper().trimmed();
    for (QChar& c : cleaned)
        if (!isAllowed(c)) c = folded(c);
    const qsizetype pad = std::max<qsizetype>(0, width - cleaned.size());
    const QString result = leftAligned ? cleaned.left(width) + QString(pad, fill)
                                       : QString(pad, fill) + cleaned.right(width);
    return result.toUpper();
}

}  // namespace boleto
KW_NS_END
