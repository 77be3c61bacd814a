/*
 * Turns the check boxes of a container into ini text and back, matching each box to a section by
 * its object name. Saving runs checkBoxStates and then preferenceText; loading runs
 * applyPreferenceText, which searches the text once per box.
 */
#include "shell/PreferenceText.h"

#include <QCheckBox>
#include <QList>
#include <QWidget>

KW_NS_BEGIN

namespace {
// Component names are identifiers: ASCII, so Latin-1 is the ANSI code page's form of them.
QString decode(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

// Any whole number other than zero is true, so "1" and "-1" are true and "0" is false; "yes" or an
// empty value gives nothing.
std::optional<bool> booleanWord(const QString& value)
{
    const QString v = value.trimmed();
    if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const long long number = v.toLongLong(&ok);
    if (ok) return number != 0;
    return std::nullopt;
}
} // namespace

std::vector<std::pair<QString, bool>> checkBoxStates(const QWidget& container)
{
    std::vector<std::pair<QString, bool>> states;
    for (const QCheckBox* box : container.findChildren<QCheckBox*>()) states.emplace_back(box->objectName(), box->isChecked());
    return states;
}

QByteArray preferenceText(const std::vector<std::pair<QString, bool>>& states)
{
    QByteArray out;
    for (const auto& [name, checked] : states) {
        // A checked box named chkA becomes "[chkA]", "Checked=True" and an empty line.
        out += '[' + name.toLatin1() + "]\r\n";
        out += checked ? "Checked=True\r\n" : "Checked=False\r\n";
        out += "\r\n";
    }
    return out;
}

std::optional<bool> checkedInPreferenceText(const QByteArray& text, const QString& section)
{
    bool inSection = false;
    for (QString line : decode(text).split(u'\n')) {
        // Trimming also removes the CR left by splitting at LF, so text with either line ending
        // reads the same.
        line = line.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // Reading stops at the next header, so when a section name occurs twice only the first
            // one counts.
            if (inSection) return std::nullopt;  // the section ended without the key
            inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection) continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.left(eq).trimmed().compare(QLatin1String("Checked"), Qt::CaseInsensitive) == 0)
            return booleanWord(line.mid(eq + 1));
    }
    return std::nullopt;
}

void applyPreferenceText(const QByteArray& text, QWidget& container)
{
    // Empty text leaves the boxes alone. setChecked emits toggled when a state changes, so
    // connected slots run during loading.
    for (QCheckBox* box : container.findChildren<QCheckBox*>())
        if (const std::optional<bool> checked = checkedInPreferenceText(text, box->objectName())) box->setChecked(*checked);
}

KW_NS_END
