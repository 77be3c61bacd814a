/*
 * Turns script text into command lines whose form is checked before the first of them runs.
 * parseScript() goes through the text row by row, has splitWords() cut each command row into words
 * and compares their number with the commands() table. The first mistake throws, so the caller
 * gets the whole script or nothing. Whether a word makes sense, such as a row number or "on", is
 * left to the driver.
 */
#include "host/ScriptLine.h"

#include <map>

namespace host {

namespace {

// Both bounds are included: {1, 2} for grid-rows allows the widget alone or the widget and a
// number. The driver indexes words on the strength of min, so lowering it here needs a matching
// check there.
struct Arity {
    int min;
    int max;
};

// Words after the command.
const std::map<QString, Arity>& commands()
{
    static const std::map<QString, Arity> table = {
        {QStringLiteral("wait-for"), {1, 1}},          {QStringLiteral("set"), {2, 2}},
        {QStringLiteral("click"), {1, 1}},             {QStringLiteral("double-click"), {1, 1}},
        {QStringLiteral("key"), {2, 2}},               {QStringLiteral("check"), {2, 2}},
        {QStringLiteral("choose"), {2, 2}},            {QStringLiteral("expect"), {3, 3}},
        {QStringLiteral("expect-message"), {1, 1}},    {QStringLiteral("expect-no-message"), {0, 0}},
        {QStringLiteral("answer"), {1, 1}},            {QStringLiteral("expect-closed"), {1, 1}},
        {QStringLiteral("expect-focus"), {1, 1}},      {QStringLiteral("grid-rows"), {1, 2}},
        {QStringLiteral("grid-cell"), {3, 3}},         {QStringLiteral("click-cell"), {3, 3}},
        {QStringLiteral("double-click-cell"), {3, 3}}, {QStringLiteral("focus-row"), {2, 2}},
        {QStringLiteral("scroll"), {2, 3}},            {QStringLiteral("footer"), {2, 2}},
        {QStringLiteral("cell-colors"), {3, 3}},       {QStringLiteral("menu"), {1, 2}},
        {QStringLiteral("menu-pick"), {2, 3}},         {QStringLiteral("screenshot"), {2, 2}},
        {QStringLiteral("close"), {1, 1}},             {QStringLiteral("expect-sql"), {2, 2}},
        {QStringLiteral("expect-on-screen"), {0, 1}},  {QStringLiteral("click-tab"), {2, 2}},
        {QStringLiteral("click-item"), {2, 2}},         {QStringLiteral("print"), {2, 2}},
    };
    return table;
}

// Never returns, which is why parseScript() can use the table entry right after the test for an
// unknown command.
[[noreturn]] void fail(int number, const QString& why)
{
    throw ScriptError(QStringLiteral("script line %1: %2").arg(number).arg(why).toStdString());
}

QStringList splitWords(const QString& line, int number)
{
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // A backslash escapes only a quote or another backslash; before anything else it
            // stays, so "C:\dir" keeps its own.
            if (c == u'\\' && i + 1 < line.size() && (line[i + 1] == u'"' || line[i + 1] == u'\\')) word += line[++i];
            else if (c == u'"') quoted = false;
            else word += c;
        } else if (c == u'"') {
            // Marking a word as begun makes "" count as an empty word. Quotes may also start
            // inside a word: ab"c d" gives the single word abc d.
            quoted = inWord = true;
        } else if (c.isSpace()) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) fail(number, QStringLiteral("open quote"));
    // The last word has no blank after it to end it.
    if (inWord) words << word;
    return words;
}

} // namespace

std::vector<ScriptLine> parseScript(const QString& text)
{
    std::vector<ScriptLine> lines;
    const QStringList rows = text.split(u'\n');
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Blank and comment rows are counted as well, so the number matches the row in the file.
        const int number = static_cast<int>(i) + 1;
        // Trimming also takes off the carriage return of files with Windows line ends.
        const QString row = rows[i].trimmed();
        if (row.isEmpty() || row.startsWith(u'#')) continue;
        // The row is not empty and starts with a non-blank, so there is at least one word and
        // first() is valid below.
        ScriptLine line{number, row, splitWords(row, number)};
        const auto it = commands().find(line.words.first());
        if (it == commands().end()) fail(number, QStringLiteral("unknown command \"%1\"").arg(line.words.first()));
        const auto args = static_cast<int>(line.words.size()) - 1;
        if (args < it->second.min || args > it->second.max) {
            const Arity arity = it->second;
            const QString count = arity.min == arity.max ? QString::number(arity.min) : QStringLiteral("%1 to %2").arg(arity.min).arg(arity.max);
            fail(number, QStringLiteral("%1 takes %2 word(s) after it").arg(line.words.first(), count));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace host
