/*
 * Parses the mask once into positions_, one entry for each character shown, which the other
 * methods then walk in order. format lays a stored value into the picture and valueOf reads it
 * back from what is shown, pairing both by index. They share valueHoldsLiterals_ and blank_, which
 * must mean the same in both directions for a value to survive the round trip. lineEditMask
 * translates the same positions into the line edit's own mask language.
 */
#include "platform/text/EditMask.h"

#include <QStringList>

KW_NS_BEGIN
namespace text {

namespace {

bool isSlot(QChar c) { return QStringView(u"09#LlAaCc").contains(c); }

QChar cased(QChar c, char16_t letterCase)
{
    if (letterCase == u'>') return c.toUpper();
    if (letterCase == u'<') return c.toLower();
    return c;
}

} // namespace

EditMask::EditMask(const QString& mask)
{
    // The sections are picture, literal flag and blank character: "00/00;0;_" stores 1234 for
    // 12/34 and shows empty slots as underscores.
    const QStringList sections = mask.split(u';');
    const QString picture = sections.value(0);
    valueHoldsLiterals_ = sections.size() < 2 || sections[1] != u"0";
    if (sections.size() > 2 && !sections[2].isEmpty())
        blank_ = sections[2][0];
    char16_t letterCase = 0;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar m = picture[i];
        if (m == u'!')
            continue;
        // The pair must be tested before the single signs, or "<>" would end in upper case instead
        // of switching the case off.
        if (m == u'<' && i + 1 < picture.size() && picture[i + 1] == u'>') {
            letterCase = 0;
            ++i;
            continue;
        }
        if (m == u'>' || m == u'<') {
            letterCase = m.unicode();
            continue;
        }
        // An escaped character is literal even if it is a slot letter; a backslash at the very end
        // stands for itself.
        if (m == u'\\' && i + 1 < picture.size()) {
            positions_.push_back({picture[++i], true, 0});
            continue;
        }
        positions_.push_back({m, !isSlot(m), letterCase});
    }
}

bool EditMask::accepts(QChar kind, QChar c)
{
    switch (kind.unicode()) {
    case u'0': case u'9': return c.isDigit();
    case u'#': return c.isDigit() || c == u'+' || c == u'-';
    case u'L': case u'l': return c.isLetter();
    case u'A': case u'a': return c.isLetterOrNumber();
    default: return true;
    }
}

QString EditMask::format(const QString& value) const
{
    QString out;
    out.reserve(static_cast<qsizetype>(positions_.size()));
    qsizetype next = 0;
    for (const Position& p : positions_) {
        if (p.literal) {
            out += p.ch;
            // A literal is skipped in the value only where it is present, so both "12/34" and
            // "1234" show as 12/34 under 00/00.
            if (valueHoldsLiterals_ && next < value.size() && value[next] == p.ch)
                ++next;
            continue;
        }
        // A refused character shows as a blank but is still consumed, so the ones behind it keep
        // their places: with an underscore as blank, "1x34" under 00/00 gives "1_/34".
        out += next < value.size() && accepts(p.ch, value[next]) ? cased(value[next], p.letterCase) : blank_;
        if (next < value.size())
            ++next;
    }
    return out;
}

QString EditMask::valueOf(const QString& shown) const
{
    QString value;
    bool filled = false;
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        const Position& p = positions_[i];
        // A shown text shorter than the mask counts as blank from there on.
        const QChar c = static_cast<qsizetype>(i) < shown.size() ? shown[static_cast<qsizetype>(i)] : blank_;
        if (p.literal) {
            if (valueHoldsLiterals_)
                value += p.ch;
        } else if (c != blank_ && accepts(p.ch, c)) {
            value += cased(c, p.letterCase);
            filled = true;
        } else if (valueHoldsLiterals_) {
            // The space holds the place of an empty slot, so "1_/34" becomes "1 /34"; without
            // literals the slot is dropped and the value is "134".
            value += u' ';
        }
    }
    // With no slot filled the value is empty, not a string of bare literals.
    return filled ? value : QString();
}

QString EditMask::lineEditMask() const
{
    // The line edit's slots: 9/0 digit required/allowed, # digit or sign, A/a letter, N/n letter or
    // digit, X/x any character; its other special characters are escaped when meant literally.
    static const QString kSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
    QString out;
    char16_t letterCase = 0;
    for (const Position& p : positions_) {
        // A case sign holds until the next one, so it is written only on a change, with "!" to end
        // it.
        if (p.letterCase != letterCase) {
            out += p.letterCase ? QChar(p.letterCase) : QChar(u'!');
            letterCase = p.letterCase;
        }
        if (p.literal) {
            if (kSpecial.contains(p.ch))
                out += u'\\';
            out += p.ch;
            continue;
        }
        switch (p.ch.unicode()) {
        // The two digit codes trade places, because 0 is the required digit here and 9 is the
        // required one in the line edit.
        case u'0': out += u'9'; break;
        case u'9': out += u'0'; break;
        case u'#': out += u'#'; break;
        case u'L': out += u'A'; break;
        case u'l': out += u'a'; break;
        case u'A': out += u'N'; break;
        case u'a': out += u'n'; break;
        case u'C': out += u'X'; break;
        default: out += u'x'; break;
        }
    }
    return out + u';' + blank_;
}

QString formatMaskText(const QString& mask, const QString& value)
{
    const EditMask m(mask);
    // An empty mask leaves the value as it is, where format would return an empty text.
    return m.isEmpty() ? value : m.format(value);
}

} // namespace text
KW_NS_END
