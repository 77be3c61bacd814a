#pragma once
// The SQLite driver's cursor: a prepared statement of the connection's cache, stepped as the
// dataset asks. Totals wrap the statement: its rows as they are, plus one window aggregate per
// total over the whole result, computed by the engine in the same pass.
#include "platform/data/sqlite/SqliteConnection.h"
#include "platform/data/Cursor.h"

#include <vector>

KW_NS_BEGIN
namespace data::sqlite {

class SqliteCursor : public Cursor {
public:
    SqliteCursor(SqliteConnection& connection, const QString& oracleSql, const StatementBinder& bind,
                 const std::vector<TotalRequest>& totals);

    int columnCount() const override { return static_cast<int>(names_.size()); }
    QString columnName(int column) const override { return names_.at(static_cast<std::size_t>(column)); }
    FieldType declaredType(int column, int* size) const override;
    bool next() override;
    RawValue value(int column) const override;
    bool hasTotal(int index) const override;
    RawValue total(int index) const override;

private:
    SqliteConnection& connection_;
    SqliteConnection::Lease statement_;
    std::vector<QString> names_;
    std::vector<FieldType> types_;
    std::vector<int> sizes_;
    std::vector<int> totalColumns_;  // per total asked for: its result column, -1 when not computed
    bool done_ = false;
};

} // namespace data::sqlite
KW_NS_END
