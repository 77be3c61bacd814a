/*
 * Picks the statement for a kind of update and scans its text to tell whether there is anything to
 * run.
 */
#include "platform/data/UpdateSQL.h"

KW_NS_BEGIN
namespace data {

SqlText& UpdateSQL::sql(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert: return insert_;
    case UpdateKind::Delete: return delete_;
    case UpdateKind::Modify: break;
    }
    return modify_;
}

bool UpdateSQL::writes(UpdateKind kind) const { return !isOnlyComments(sql(kind).text()); }

bool isOnlyComments(const QString& sql)
{
    const int n = static_cast<int>(sql.size());
    // Steps over blanks, semicolons and comments; the first other character proves there is SQL to
    // run. Empty text never enters the loop and gives true.
    for (int i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c.isSpace() || c == QLatin1Char(';')) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            // A comment that is never closed runs to the end of the text.
            i = end < 0 ? n : end + 2;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const int end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace data
KW_NS_END
