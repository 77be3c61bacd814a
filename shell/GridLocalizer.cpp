/*
 * Parses ini text into one key-to-text table per section and answers key look-ups from the table
 * of the selected language. Loading replaces the tables but leaves the selected language and the
 * active flag as they were.
 */
#include "shell/GridLocalizer.h"

#include <QFile>
#include <QStringList>

KW_NS_BEGIN

namespace {
QString unquoted(QString value)
{
    value = value.trimmed();
    // The size test keeps a lone quote from being taken as both ends; blanks inside the quotes
    // survive, as in " a ".
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) value = value.mid(1, value.size() - 2);
    return value;
}
} // namespace

bool GridLocalizer::loadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    // The file is written in UTF-8 or in the ANSI code page; Latin-1 is the fallback.
    const QString text = QString::fromUtf8(bytes);
    loadFromText(text.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(bytes) : text);
    return true;
}

void GridLocalizer::loadFromText(const QString& text)
{
    languages_.clear();
    for (const QString& raw : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            languages_.push_back({line.mid(1, line.size() - 2), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Splits at the first '=', so a value may hold more of them. A repeated key keeps its last
        // text, and lines before the first section are dropped.
        if (eq > 0 && !languages_.empty()) languages_.back().texts.insert(line.left(eq).trimmed(), unquoted(line.mid(eq + 1)));
    }
}

QString GridLocalizer::text(const QString& key) const
{
    // setLanguage accepts any number, so the range is checked here; language 1 reads
    // languages_[0].
    if (!active_ || language_ < 1 || language_ > languageCount()) return {};
    return languages_[static_cast<std::size_t>(language_ - 1)].texts.value(key);
}

KW_NS_END
