/*
 * Gives the data tests a fresh SQLite file with two small tables, reached through the same
 * Database and Query classes the program uses. SetUp installs a connector that opens the file,
 * then connects and fills the tables; TearDown undoes both. Helpers run statements on that session
 * or look at the file through a separate connection.
 */
#include "DataFixture.h"

#include "platform/data/sqlite/OracleTranslator.h"

#include <sqlite3.h>

namespace kwtest {

void DataFixture::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("erp.db"));
    // Set on the class, not on one object, so it must be in place before open() and be cleared
    // again in TearDown. It learns the file's path from the SERVER NAME parameter given below.
    Database::setConnector([](const Database& d) {
        auto connection = kw::data::sqlite::SqliteConnection::openFile(d.param(QStringLiteral("SERVER NAME")));
        sqlite3_exec(connection->handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);  // a throwaway file
        kw::data::sqlite::installBuiltins(connection->handle());
        return connection;
    });
    db_ = std::make_unique<Database>();
    db_->setDatabaseName(QStringLiteral("Data_Base"));
    db_->setParams({QStringLiteral("SERVER NAME=") + path_});
    db_->open();
    exec(QStringLiteral("CREATE TABLE PEDIDO (SEQUENCIAL_PEDIDO NUMBER PRIMARY KEY, NUMERO_PEDIDO VARCHAR2(20), "
                        "DATA_PEDIDO DATE, VALOR NUMBER(15,2), IMPRESSO NUMBER, OBS CLOB, FOTO BLOB)"));
    exec(QStringLiteral("CREATE TABLE ITEM (SEQUENCIAL_PEDIDO NUMBER, SEQUENCIAL_ITEM NUMBER, PRODUTO VARCHAR2(30), "
                        "PRIMARY KEY (SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM))"));
    // The tests count on these rows: keys 1 to 3, no VALOR of zero, and two items for order 1.
    exec(QStringLiteral("INSERT INTO PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, VALOR, IMPRESSO) VALUES "
                        "(1, 'P1', 10.5, 0), (2, 'P2', 20, 1), (3, 'P3', 30, 0)"));
    exec(QStringLiteral("INSERT INTO ITEM VALUES (1, 1, 'COSTELA'), (1, 2, 'PICANHA'), (2, 1, 'ALCATRA')"));
}

void DataFixture::TearDown()
{
    // The database goes before the connector that opened it.
    db_.reset();
    Database::setConnector({});
}

long long DataFixture::exec(const QString& sql)
{
    auto q = query(sql);
    q->execSQL();
    return q->rowsAffected();
}

QVariant DataFixture::scalar(const QString& sql)
{
    auto q = query(sql);
    q->open();
    // An empty result gives an invalid QVariant, not an error.
    return q->isEmpty() ? QVariant() : q->field(0)->value();
}

std::unique_ptr<Query> DataFixture::query(const QString& sql)
{
    auto q = std::make_unique<Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->sql().setText(sql);
    return q;
}

std::shared_ptr<kw::data::sqlite::SqliteConnection> DataFixture::otherConnection()
{
    auto c = kw::data::sqlite::SqliteConnection::openFile(path_);
    // 50 milliseconds: a test that meets the session's lock fails quickly instead of hanging.
    c->setBusyTimeout(50);
    return c;
}

int DataFixture::committedCount(const QString& table)
{
    auto c = otherConnection();
    // The text is appended as it is, so callers may add a WHERE after the table's name.
    auto lease = c->prepare(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    EXPECT_EQ(sqlite3_step(lease.get()), SQLITE_ROW);
    return sqlite3_column_int(lease.get(), 0);
}

} // namespace kwtest
