/*
 * Checks how a database component is found by name, opened, bound to a connection it does not own
 * and closed, and how transactions and statements behave on it. Queries find their database
 * through its name, so a Database is named before a query is opened on it. Where it matters what
 * is really committed, a second connection to the same file does the looking, as uncommitted work
 * does not show there.
 */
#include "DataFixture.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/SessionHandle.h"

#include <sqlite3.h>

namespace kwtest {
namespace {

class Databases : public DataFixture {};

TEST_F(Databases, FoundByNameWithoutCaseAndParamsReadByName)
{
    EXPECT_EQ(Database::find(QStringLiteral("data_base")), db_.get());
    EXPECT_EQ(Database::find(QStringLiteral("DATA_BASE")), db_.get());
    EXPECT_EQ(Database::find(QStringLiteral("Outro")), nullptr);
    // Entries have the form NAME=value and names match without regard to case. The first match
    // wins, so language=3 is passed over; a name not in the list gives an empty text.
    db_->setParams({QStringLiteral("LANGUAGE=2"), QStringLiteral("language=3"), QStringLiteral("DEFAULT COMPANY=1")});
    EXPECT_EQ(db_->param(QStringLiteral("LANGUAGE")), QStringLiteral("2"));
    EXPECT_EQ(db_->param(QStringLiteral("Default Company")), QStringLiteral("1"));
    EXPECT_TRUE(db_->param(QStringLiteral("PASSWORD")).isEmpty());
    db_->setParams({});
    EXPECT_TRUE(db_->params().isEmpty());
}

TEST_F(Databases, BindingChecksTheHandleAndRunsNoConnectEvent)
{
    // The test plays the host here: it opens this connection itself and must close it itself at
    // the end.
    sqlite3* hostDb = nullptr;
    ASSERT_EQ(sqlite3_open(path_.toUtf8().constData(), &hostDb), SQLITE_OK);
    // The handles below keep a bare pointer to these bytes, so the array has to outlive them.
    const QByteArray file = path_.toUtf8();
    KwSessionHandle handle{KW_SESSION_HANDLE_MAGIC, KW_SESSION_HANDLE_VERSION, "Default", hostDb, file.constData()};

    Database lib;
    lib.setDatabaseName(QStringLiteral("Lib_Base"));
    int connects = 0;
    lib.AfterConnect = [&](Database&) { ++connects; };

    // Two handles that each differ from the good one in a single field, the session name or the
    // magic number. Together with a null pointer they must give the same message and leave lib
    // unconnected.
    const KwSessionHandle otherSession{KW_SESSION_HANDLE_MAGIC, KW_SESSION_HANDLE_VERSION, "Other", hostDb, file.constData()};
    const KwSessionHandle closed{0, KW_SESSION_HANDLE_VERSION, "Default", hostDb, file.constData()};
    for (const KwSessionHandle* bad : {&otherSession, &closed, static_cast<const KwSessionHandle*>(nullptr)}) {
        expectDatabaseError([&] { lib.bindHandle(bad); }, "Database handle owned by a different session");
        EXPECT_FALSE(lib.connected());
    }

    lib.bindHandle(&handle);
    EXPECT_TRUE(lib.connected());
    // Binding uses the very connection the host opened instead of making a second one to the file.
    EXPECT_EQ(kw::data::sqlite::nativeHandle(lib.connection()), hostDb);
    Query q;
    q.setDatabaseName(QStringLiteral("lib_base"));
    q.sql().setText(QStringLiteral("SELECT COUNT(*) FROM PEDIDO"));
    q.open();
    EXPECT_EQ(q.field(0)->asInteger(), 3);
    // Unbinding closes the query that was open on lib. Binding did not run AfterConnect, so the
    // count is still 0; a real open() does run it.
    lib.unbindHandle();
    EXPECT_FALSE(q.active());
    EXPECT_EQ(connects, 0);
    lib.open();
    EXPECT_EQ(connects, 1);
    lib.close();
    // sqlite3_close answers SQLITE_BUSY while prepared statements are left on the connection, so
    // SQLITE_OK shows that they were all finalized.
    EXPECT_EQ(sqlite3_close(hostDb), SQLITE_OK);  // nothing of ours is left on the host's connection
}

TEST_F(Databases, FailingAfterConnectFailsTheConnect)
{
    Database other;
    other.setDatabaseName(QStringLiteral("Other_Base"));
    other.setParams({QStringLiteral("SERVER NAME=") + path_});
    // The handler runs when the connection already exists. Its exception has to undo that
    // connection and reach the caller of open(), or a half prepared database would count as
    // connected.
    other.AfterConnect = [](Database&) { throw DatabaseError("role refused"); };
    EXPECT_THROW(other.open(), DatabaseError);
    EXPECT_FALSE(other.connected());
}

TEST_F(Databases, CloseClosesTheDataSetsOpenOnIt)
{
    auto q = query(QStringLiteral("SELECT * FROM PEDIDO"));
    q->open();
    db_->close();
    EXPECT_FALSE(q->active());
    q->open();  // the query opens its database again by itself
    EXPECT_TRUE(db_->connected());
}

TEST_F(Databases, AutocommitOutsideATransactionAndAllOrNothingInside)
{
    // The fixture starts with three ITEM rows. The second connection sees the fourth at once, so
    // the insert was committed without an explicit transaction.
    exec(QStringLiteral("INSERT INTO ITEM VALUES (3, 1, 'FRALDINHA')"));
    EXPECT_FALSE(db_->inTransaction());
    EXPECT_EQ(committedCount(QStringLiteral("ITEM")), 4);

    db_->startTransaction();
    EXPECT_TRUE(db_->inTransaction());
    // Transactions do not nest: the second start throws and leaves the first one running for the
    // rollback below.
    EXPECT_THROW(db_->startTransaction(), DatabaseError);
    exec(QStringLiteral("INSERT INTO ITEM VALUES (3, 2, 'MAMINHA')"));
    db_->rollback();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ITEM")).toInt(), 4);

    db_->startTransaction();
    exec(QStringLiteral("INSERT INTO ITEM VALUES (3, 2, 'MAMINHA')"));
    db_->commit();
    EXPECT_FALSE(db_->inTransaction());
    EXPECT_EQ(committedCount(QStringLiteral("ITEM")), 5);
}

TEST_F(Databases, ASecondSessionSharesTheTransaction)
{
    // Both components work on one session, so a transaction started through either is seen by the
    // other and can be ended by it.
    Database second;
    second.setDatabaseName(QStringLiteral("Database_Senha"));
    second.shareSessionOf(*db_);
    db_->startTransaction();
    EXPECT_TRUE(second.inTransaction());
    second.commit();
    EXPECT_FALSE(db_->inTransaction());
}

TEST_F(Databases, ASecondWriterIsReportedNotHung)
{
    // The open transaction holds SQLite's write lock, so the other connection's update has to come
    // back as an error. Once rolled back, the lock is free and the same update changes all 3 rows.
    db_->startTransaction();
    exec(QStringLiteral("UPDATE PEDIDO SET VALOR = 1"));
    auto other = otherConnection();
    EXPECT_THROW(other->execute(QStringLiteral("UPDATE PEDIDO SET VALOR = 2"), {}), DatabaseError);
    db_->rollback();
    EXPECT_EQ(other->execute(QStringLiteral("UPDATE PEDIDO SET VALOR = 2"), {}), 3);
}

TEST_F(Databases, ExecRunsScriptsAndReportsErrors)
{
    // Both deletes run and empty the table of its three rows, yet the result is 1: a script gives
    // the count of one statement, not the sum.
    EXPECT_EQ(exec(QStringLiteral("DELETE FROM ITEM WHERE SEQUENCIAL_PEDIDO = 1; DELETE FROM ITEM")), 1);
    EXPECT_EQ(exec(QStringLiteral("CREATE TABLE VAZIA (X NUMBER)")), 0);  // no stale count of the delete
    EXPECT_EQ(exec(QStringLiteral("UPDATE PEDIDO SET VALOR = 0 WHERE SEQUENCIAL_PEDIDO = 99")), 0);
    EXPECT_THROW(exec(QStringLiteral("SELECT * FROM NAO_EXISTE")), DatabaseError);
    auto q = query(QStringLiteral("SELECT * FROM PEDIDO"));
    q->setDatabaseName(QStringLiteral("Sem_Base"));
    EXPECT_THROW(q->open(), DatabaseError);
}

} // namespace
} // namespace kwtest
