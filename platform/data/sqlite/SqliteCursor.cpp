/*
 * Runs one query for the dataset layer and hands out its rows one at a time, with any whole-result
 * totals carried as extra columns at the end of each row. The constructor prepares the plain
 * statement, records its columns, may replace it with a wrapped one that computes the totals, and
 * then binds. A row must be reached through next() before value() or total() is read, since both
 * read the statement's current row.
 */
#include "platform/data/sqlite/SqliteCursor.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/sqlite/StatementLog.h"

#include <sqlite3.h>

#include <cctype>

KW_NS_BEGIN
namespace data::sqlite {

namespace {

// Text and blob pointers belong to SQLite and last only until the statement is stepped, reset or
// finalized, so the bytes must be used or copied before then. A NULL column keeps the default
// RawValue.
RawValue rawColumn(sqlite3_stmt* stmt, int column)
{
    RawValue v;
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        v.kind = RawValue::Kind::Integer;
        v.integer = sqlite3_column_int64(stmt, column);
        break;
    case SQLITE_FLOAT:
        v.kind = RawValue::Kind::Real;
        v.real = sqlite3_column_double(stmt, column);
        break;
    case SQLITE_TEXT:
        v.kind = RawValue::Kind::Text;
        v.bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        v.size = sqlite3_column_bytes(stmt, column);
        break;
    case SQLITE_BLOB:
        v.kind = RawValue::Kind::Blob;
        v.bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        v.size = sqlite3_column_bytes(stmt, column);
        break;
    default: break;
    }
    return v;
}

const char* windowFunction(Aggregate kind)
{
    switch (kind) {
    case Aggregate::Count: return "COUNT";
    case Aggregate::Sum: return "SUM";
    case Aggregate::Min: return "MIN";
    case Aggregate::Max: return "MAX";
    case Aggregate::Average: return "AVG";
    }
    return "COUNT";
}

std::string quoted(const QString& name)
{
    std::string out = "\"";
    for (const char c : name.toStdString()) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

} // namespace

SqliteCursor::SqliteCursor(SqliteConnection& connection, const QString& oracleSql, const StatementBinder& bind,
                           const std::vector<TotalRequest>& totals)
    : connection_(connection), statement_(connection.prepare(oracleSql))
{
    sqlite3_stmt* plain = statement_.get();
    const int columns = sqlite3_column_count(plain);
    for (int i = 0; i < columns; ++i) {
        names_.push_back(QString::fromUtf8(sqlite3_column_name(plain, i)));
        int size = 0;
        types_.push_back(fieldTypeFromDeclared(sqlite3_column_decltype(plain, i), &size));
        sizes_.push_back(size);
    }

    // Each total names a column that the result has once (a name given twice is ambiguous).
    std::string windows;
    std::string key;
    // Totals come after the query's own columns: with 5 columns and two totals, the first naming
    // an unknown column, totalColumns_ becomes {-1, 5}.
    int next = columns;
    for (const TotalRequest& t : totals) {
        int found = -1;
        if (!t.column.isEmpty()) {
            for (int i = 0; i < columns; ++i) {
                if (names_[static_cast<std::size_t>(i)].compare(t.column, Qt::CaseInsensitive) != 0) continue;
                // A second match sets found to columns, which is no valid index and so marks the
                // name as ambiguous; further matches keep it there.
                found = found < 0 ? i : columns;
            }
            if (found < 0 || found == columns) {
                totalColumns_.push_back(-1);
                continue;
            }
        }
        const std::string argument = found < 0 ? "*" : "KW_ROWS." + quoted(names_[static_cast<std::size_t>(found)]);
        windows += std::string(", ") + windowFunction(t.kind) + "(" + argument + ") OVER ()";
        key += std::string(" ") + windowFunction(t.kind) + "(" + argument + ")";
        totalColumns_.push_back(next++);
    }
    if (!windows.empty()) {
        // This text is already translated, hence prepareNative below. A trailing semicolon would
        // end the statement inside the parentheses.
        std::string inner = sqlite3_sql(plain);
        while (!inner.empty() && (std::isspace(static_cast<unsigned char>(inner.back())) || inner.back() == ';')) inner.pop_back();
        // If preparing throws, the assignment has not happened and statement_ still holds the
        // plain statement.
        try {
            // The newline before the closing parenthesis ends a line comment at the tail of the
            // inner text, which would otherwise swallow it. The key includes the totals, so the
            // same query with other totals gets its own cached statement.
            statement_ = connection.prepareNative(oracleSql + QStringLiteral("\n/* totals:") + QString::fromStdString(key) + QStringLiteral(" */"),
                                                  "SELECT KW_ROWS.*" + windows + " FROM (" + inner + "\n) KW_ROWS");
        } catch (const DatabaseError&) {
            // A statement the engine cannot take as a subquery gives its rows without totals.
            totalColumns_.assign(totalColumns_.size(), -1);
        }
    }
    // Binding waits until the statement that will be stepped is settled.
    bindStatement(bind, statement_.get());
    logStatement(statement_.get(), StatementSource::Layer);
}

FieldType SqliteCursor::declaredType(int column, int* size) const
{
    if (size) *size = sizes_.at(static_cast<std::size_t>(column));
    return types_.at(static_cast<std::size_t>(column));
}

bool SqliteCursor::next()
{
    if (done_) return false;
    const int rc = sqlite3_step(statement_.get());
    if (rc == SQLITE_ROW) return true;
    // Set before raising, so a call after an error also returns false; stepping a finished
    // statement again could run it from the start.
    done_ = true;
    if (rc != SQLITE_DONE) connection_.raise(rc);
    return false;
}

RawValue SqliteCursor::value(int column) const { return rawColumn(statement_.get(), column); }

bool SqliteCursor::hasTotal(int index) const
{
    return index >= 0 && index < static_cast<int>(totalColumns_.size()) && totalColumns_[static_cast<std::size_t>(index)] >= 0;
}

RawValue SqliteCursor::total(int index) const
{
    return hasTotal(index) ? rawColumn(statement_.get(), totalColumns_[static_cast<std::size_t>(index)]) : RawValue{};
}

} // namespace data::sqlite
KW_NS_END
