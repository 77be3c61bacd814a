/*
 * Applies key presses to a copy of an edit's text, caret and selection, and converts between such
 * text and numbers. A key goes first through filterNumEditKey, which may change the state itself
 * and returns the key still to be typed; typeKey then inserts or erases with it. The decimal
 * separator comes from the locale passed in, so one text needs the same locale in each call.
 */
#include "platform/ui/NumEditKeys.h"

KW_NS_BEGIN
namespace ui {

namespace {

bool isAllowed(QChar key)
{
    return key.isDigit() || key == u',' || key == u'-' || key == u'.' || key == QChar(kCtrlC) ||
           key == QChar(kBackspace) || key == QChar(kCtrlV) || key == QChar(kCtrlX);
}

bool isNegative(const NumEditText& s, const QLocale& locale) { return numEditTextToValue(s.text, locale) < 0; }

// Sign key: a positive value gets a leading "-", a negative one loses its first character.
void toggleSign(NumEditText& s, const QLocale& locale)
{
    // The caret moves with the text: "5,00" with caret 1 becomes "-5,00" with caret 2. A value of
    // zero keeps its text and only loses the selection.
    const double value = numEditTextToValue(s.text, locale);
    if (value > 0) {
        s.text.prepend(u'-');
        ++s.cursor;
    } else if (value < 0) {
        s.text.remove(0, 1);
        s.cursor = qMax(0, s.cursor - 1);
    }
    s.selStart = s.cursor;
    s.selLength = 0;
}

} // namespace

NumKeyOutcome filterNumEditKey(NumEditText& s, QChar key, int decimals, const QLocale& locale)
{
    const QChar sep = locale.decimalPoint().at(0);
    if (key == u',' || key == u'.')
        key = sep;
    const bool nothingSelected = s.selLength == 0;
    if (!isAllowed(key) && key != sep)
        return {true, {}};
    // Before the minus of a negative number only "-" is taken. A digit typed there would turn "-5"
    // into "3-5", which reads back as 35.
    if (isNegative(s, locale) && s.cursor == 0 && nothingSelected && key != u'-')
        return {true, {}};
    if (key == sep && decimals == 0)
        return {true, {}};

    if (key == u'-') {
        // With everything selected the minus is typed over the old number instead of changing its
        // sign.
        if (s.allSelected())
            return {false, key};
        toggleSign(s, locale);
        return {false, {}};
    }

    if (key == sep) {
        const int existing = s.text.indexOf(sep);
        // A second separator is not typed; the caret jumps behind the existing one.
        if (existing >= 0 && !s.allSelected()) {
            s.cursor = existing + 1;
            s.selStart = s.cursor;
            s.selLength = 0;
            return {false, {}};
        }
        // Cuts what would exceed the decimals after the new separator: "12345" with caret 2 and 2
        // decimals becomes "1234", then "12,34".
        if (!s.allSelected() && s.cursor + decimals < s.text.size())
            s.text.truncate(s.cursor + decimals);
    }

    const int p = s.text.indexOf(sep) + 1;  // 1-based position of the separator, 0 when none
    // When the decimals are full, a digit typed among them pushes out the last one: "1,23" with
    // caret 2 and key 9 gives "1,92". At the end of the text only Backspace still passes.
    if (p > 0 && s.cursor >= p && s.text.size() - p >= decimals && nothingSelected) {
        if (s.cursor < s.text.size())
            s.text.chop(1);
        else if (key != QChar(kBackspace))
            return {true, {}};
    }
    return {false, key};
}

void typeKey(NumEditText& s, QChar key)
{
    if (key.isNull() || key == QChar(kCtrlC) || key == QChar(kCtrlV) || key == QChar(kCtrlX))
        return;
    if (s.selLength > 0) {
        s.text.remove(s.selStart, s.selLength);
        s.cursor = s.selStart;
        s.selLength = 0;
        if (key == QChar(kBackspace)) {
            s.selStart = s.cursor;
            return;
        }
    } else if (key == QChar(kBackspace)) {
        if (s.cursor > 0)
            s.text.remove(--s.cursor, 1);
        s.selStart = s.cursor;
        return;
    }
    s.text.insert(s.cursor++, key);
    s.selStart = s.cursor;
}

double numEditTextToValue(const QString& text, const QLocale& locale)
{
    const QChar sep = locale.decimalPoint().at(0);
    // The leading zero makes an empty text 0 and ",5" read as "0,5". Other characters are skipped,
    // so with a comma locale "-1.234,50" is parsed as "01234,50" and then negated.
    QString working = QStringLiteral("0");
    bool separatorSeen = false;
    for (QChar c : text) {
        if (c.isDigit()) {
            working += c;
        } else if (c == sep && !separatorSeen) {
            working += c;
            separatorSeen = true;
        }
    }
    double value = QLocale(locale).toDouble(working);
    if (working != QStringLiteral("0") && text.startsWith(u'-'))
        value = -value;
    return value;
}

QString numEditFocusedText(double value, int decimals, const QLocale& locale)
{
    QLocale plain(locale);
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', decimals);
}

QString numEditDisplayText(double value, int decimals, bool showSeparator, const QLocale& locale)
{
    if (!showSeparator)
        return numEditFocusedText(value, decimals, locale);
    QLocale grouped(locale);
    grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(value, 'f', decimals);
}

bool numEditInRange(double value, double minValue, double maxValue)
{
    // A range that holds only 0 therefore cannot be expressed.
    if (minValue == 0 && maxValue == 0)
        return true;
    return minValue <= value && value <= maxValue;
}

} // namespace ui
KW_NS_END
