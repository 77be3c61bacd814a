/*
 * Edits a list of SQL lines; each edit changes the lines first and notifies afterwards, so the
 * callback reads the new text.
 */
#include "platform/data/SqlText.h"

#include <QRegularExpression>

KW_NS_BEGIN
namespace data {

void SqlText::setText(const QString& text)
{
    // CR LF is tried first, so it counts as one break and not as two with an empty line between.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    // Splitting an empty string would give one empty line, so empty text is stored as no lines.
    lines_ = text.isEmpty() ? QStringList{} : text.split(lineBreak);
    changed();
}

void SqlText::setLines(const QStringList& lines)
{
    lines_ = lines;
    changed();
}

int SqlText::indexOfLast(const QString& marker) const
{
    for (int i = count() - 1; i >= 0; --i)
        if (lines_.at(i).contains(marker)) return i;
    return -1;
}

bool SqlText::contains(const QString& fragment) const { return text().contains(fragment); }

void SqlText::insert(int i, const QString& line)
{
    lines_.insert(i, line);
    changed();
}

void SqlText::append(const QString& line)
{
    lines_.append(line);
    changed();
}

void SqlText::setLine(int i, const QString& line)
{
    lines_[i] = line;
    changed();
}

void SqlText::remove(int i)
{
    lines_.removeAt(i);
    changed();
}

void SqlText::removeRange(int from, int count)
{
    // With 5 lines, from 3 and count 10, end is cut to 5 and two lines go; when nothing is left to
    // remove, no notification is sent.
    const int end = count < 0 ? this->count() : std::min(this->count(), from + count);
    if (from < 0 || from >= end) return;
    lines_.erase(lines_.begin() + from, lines_.begin() + end);
    changed();
}

void SqlText::clear()
{
    lines_.clear();
    changed();
}

void SqlText::replaceInLines(const QString& search, const QString& replacement)
{
    if (search.isEmpty()) return;
    for (QString& line : lines_) line.replace(search, replacement);
    changed();
}

} // namespace data
KW_NS_END
