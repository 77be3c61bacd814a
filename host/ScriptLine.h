#pragma once
// The script language of the host's driver: one command a line, words separated by blanks, a word
// with blanks in double quotes (\" and \\ inside them), "#" starts a comment line.
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace host {

struct ScriptLine {
    int number = 0;    // 1-based line of the file
    QString text;      // as written
    QStringList words; // command first
};

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits a script into command lines; raises ScriptError (with the line number) on an unknown
// command, a wrong number of words or an open quote.
std::vector<ScriptLine> parseScript(const QString& text);

} // namespace host
