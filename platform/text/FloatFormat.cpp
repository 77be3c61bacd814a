/*
 * Turns doubles into display text. formatFloat cuts the pattern at its semicolons, parses the
 * first section and rounds the value to that section's decimals; the rounded digits then decide
 * between the positive, negative and zero sections, and render lays digits into the chosen one. A
 * section other than the first is parsed in turn and gets its own rounding of the absolute value.
 * formatFloatFixed needs no pattern and writes the rounded digits directly. Both answer NaN and
 * the infinities with fixed words before any rounding takes place.
 */
#include "platform/text/FloatFormat.h"

#include "platform/text/ConvertError.h"
#include "platform/text/DecimalDigits.h"
#include "platform/text/FormatSettings.h"

#include <QStringList>

#include <cmath>
#include <vector>

KW_NS_BEGIN
namespace text {

namespace {

// One section of a pattern, cut into literal runs and digit placeholders.
struct Section {
    enum class Kind { Literal, IntDigit, DecimalPoint, FracDigit };
    struct Item {
        Kind kind;
        QString literal;  // Literal only
        bool required;    // digits: '0' (true) or '#' (false)
    };
    std::vector<Item> items;
    bool thousands = false;
    // Digit placeholders before the decimal point; render counts down from this number to align
    // the digits to the right.
    int intPlaceholders = 0;
    int minIntDigits = 0;   // placeholders from the first '0' up to the decimal point
    int maxDecimals = 0;
    int minDecimals = 0;    // up to the last '0' after the decimal point
    bool hasDigits() const { return intPlaceholders > 0 || maxDecimals > 0; }
};

// The result has at least one entry, even for an empty pattern, so texts[0] can be read without a
// check. Quotes stay in the text for parseSection to strip, and a semicolon between them does not
// split: 0";"0;# gives 0";"0 and #.
QStringList splitSections(const QString& pattern)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

Section parseSection(const QString& text)
{
    Section s;
    bool afterPoint = false;
    int firstRequiredInt = -1;
    auto addLiteral = [&](const QString& lit) {
        if (!s.items.empty() && s.items.back().kind == Section::Kind::Literal) s.items.back().literal += lit;
        else s.items.push_back({Section::Kind::Literal, lit, false});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() : end;
            addLiteral(text.mid(i + 1, stop - i - 1));
            // Lands on the closing quote, which the loop's increment then passes; an unclosed
            // quote takes the rest of the section.
            i = stop;
        } else if (c == u'0' || c == u'#') {
            const bool required = c == u'0';
            if (afterPoint) {
                s.items.push_back({Section::Kind::FracDigit, {}, required});
                ++s.maxDecimals;
                if (required) s.minDecimals = s.maxDecimals;
            } else {
                if (required && firstRequiredInt < 0) firstRequiredInt = s.intPlaceholders;
                s.items.push_back({Section::Kind::IntDigit, {}, required});
                ++s.intPlaceholders;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            s.items.push_back({Section::Kind::DecimalPoint, {}, false});
        } else if (c == u'.') {
            continue;  // only the first decimal point counts
        } else if (c == u',') {
            s.thousands = true;
        } else if ((c == u'E' || c == u'e') && i + 1 < text.size() && (text[i + 1] == u'+' || text[i + 1] == u'-')) {
            throw ConvertError("Formato numérico com expoente não suportado: " + text.toStdString());
        } else {
            addLiteral(QString(c));
        }
    }
    // In #00 the first 0 has index 1 among 3 placeholders, so at least 3 - 1 = 2 digits are
    // written and 5 comes out as 05.
    s.minIntDigits = firstRequiredInt < 0 ? 0 : s.intPlaceholders - firstRequiredInt;
    return s;
}

// Lays the digits into the section's placeholders.
QString render(const Section& s, const DecimalDigits& d, bool minusSign)
{
    QString intDigits = QString::fromStdString(d.integer);
    while (intDigits.size() < s.minIntDigits) intDigits.prepend(u'0');
    // Zeros past the last required decimal are dropped: under 0.0# a fraction of 50 becomes 5.
    // Nothing is padded here, so the required decimals must already be in d.fraction.
    QString frac = QString::fromStdString(d.fraction);
    while (frac.size() > s.minDecimals && frac.endsWith(u'0')) frac.chop(1);

    QString out;
    qsizetype nextInt = 0;  // index into intDigits of the next digit to write
    int intPlaceholdersLeft = s.intPlaceholders;
    int fracIndex = 0;
    bool signWritten = !minusSign;
    // The sign waits for the first digit or the decimal point, so it comes after leading literals:
    // -5 under "R$ "0 gives R$ -5.
    auto writeSign = [&] {
        if (!signWritten) out += u'-';
        signWritten = true;
    };
    auto writeIntDigits = [&](qsizetype upTo) {  // writes intDigits[nextInt, upTo)
        for (; nextInt < upTo; ++nextInt) {
            out += intDigits[nextInt];
            // Grouping goes by the digits still to come, not by placeholders: in 1234567 a point
            // follows the 1 (6 remain) and the 4 (3 remain).
            const qsizetype remaining = intDigits.size() - nextInt - 1;
            if (s.thousands && remaining > 0 && remaining % 3 == 0) out += kThousandSeparator;
        }
    };
    for (const auto& item : s.items) {
        switch (item.kind) {
        case Section::Kind::Literal:
            out += item.literal;
            break;
        case Section::Kind::IntDigit: {
            // The digit that belongs to this placeholder, counted from the right; the first
            // placeholder also takes every digit beyond the pattern's width.
            const qsizetype myDigit = intDigits.size() - intPlaceholdersLeft;
            --intPlaceholdersLeft;
            // Under #,##0 (four placeholders) 123456 starts with myDigit 2, so the first
            // placeholder writes 1, 2 and 3 at once; for 5 it starts at -3 and that placeholder
            // stays empty.
            if (myDigit >= 0) {
                writeSign();
                writeIntDigits(myDigit + 1);
            }
            break;
        }
        case Section::Kind::DecimalPoint:
            writeSign();
            writeIntDigits(intDigits.size());  // a pattern without integer placeholders
            if (!frac.isEmpty()) out += kDecimalSeparator;
            break;
        case Section::Kind::FracDigit:
            if (fracIndex < frac.size()) out += frac[fracIndex];
            ++fracIndex;
            break;
        }
    }
    // A section made of literals alone shows just its text, with neither number nor sign.
    if (s.hasDigits()) {
        writeSign();
        writeIntDigits(intDigits.size());
    }
    return out;
}

QString specialValueText(double value)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace

QString formatFloat(const QString& pattern, double value)
{
    if (!std::isfinite(value)) return specialValueText(value);
    if (pattern.isEmpty()) return formatFloatFixed(value, 0);  // never used; keep it defined

    const QStringList texts = splitSections(pattern);
    // Null for a missing or empty section, which makes the choice below fall back to the first
    // one.
    auto sectionText = [&](int index) -> const QString* {
        return index < texts.size() && !texts[index].isEmpty() ? &texts[index] : nullptr;
    };
    const Section first = parseSection(texts[0]);
    DecimalDigits digits = roundedDigits(value, first.maxDecimals);

    const QString* chosen = &texts[0];
    bool minusSign = false;
    // The rounded digits are tested, not just the value, so 0.004 under 0.00;;- takes the zero
    // section and shows its dash.
    if (digits.isZero() || value == 0.0) {
        if (const QString* zero = sectionText(2)) chosen = zero;
        digits.negative = false;
    } else if (digits.negative) {
        if (const QString* negative = sectionText(1)) chosen = negative;
        else minusSign = true;
    }
    if (chosen == &texts[0]) return render(first, digits, minusSign);

    // This section may have other decimals than the first, so the value is rounded afresh. It goes
    // in without its sign because a negative section brings its own marks: -5 under 0;(0) gives
    // (5).
    const Section other = parseSection(*chosen);
    return render(other, roundedDigits(std::fabs(value), other.maxDecimals), false);
}

QString formatFloatFixed(double value, int decimals)
{
    if (!std::isfinite(value)) return specialValueText(value);
    const DecimalDigits d = roundedDigits(value, decimals < 0 ? 0 : decimals);
    QString out = d.negative ? QStringLiteral("-") : QString();
    out += d.integer.empty() ? QStringLiteral("0") : QString::fromStdString(d.integer);
    if (!d.fraction.empty()) out += kDecimalSeparator + QString::fromStdString(d.fraction);
    return out;
}

} // namespace text
KW_NS_END
