#include "shell/LibraryQuery.h"

#include "platform/data/Database.h"
#include "platform/data/Field.h"

KW_NS_BEGIN

std::unique_ptr<data::Query> libraryQuery(const QString& sql)
{
    auto query = std::make_unique<data::Query>();
    query->setDatabaseName(QString::fromLatin1(kLibraryDatabaseName));
    query->sql().setText(sql);
    return query;
}

data::Database& libraryDatabase()
{
    return data::Database::named(QString::fromLatin1(kLibraryDatabaseName));
}

data::Variant firstValue(data::Query& query)
{
    query.open();
    // Read to the end: a read left open would keep another connection to the database (the REST
    // connector's own session) from committing while the query lives.
    if (query.recordCount() == 0 || query.fieldCount() == 0) return {};
    return query.field(0)->value();
}

void executeOnLibraryDatabase(const QString& sql)
{
    libraryQuery(sql)->execSQL();
}

void allOrNothing(const char* savepoint, const std::function<void()>& work)
{
    data::Connection& connection = libraryDatabase().connection();
    connection.savepoint(savepoint);
    try {
        work();
    } catch (...) {
        connection.rollbackToSavepoint(savepoint);
        throw;
    }
    connection.releaseSavepoint(savepoint);
}

KW_NS_END
