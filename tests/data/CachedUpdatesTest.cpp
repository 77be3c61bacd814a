/*
 * Exercises a query that holds edits in memory and writes them later through the three statements
 * of an UpdateSQL. Changes are posted into the cache, applyUpdates sends them to the database, and
 * commitUpdates then makes them the cache's new starting point; cancelUpdates drops them instead.
 * The tests compare the two sides: q_ shows the cache, while numbers() and scalar() ask the
 * database. They also cover failure at either step, rows changed behind the cache, and posting
 * without a cache.
 */
#include "DataFixture.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/UpdateSQL.h"

namespace kwtest {
namespace {

class CachedUpdates : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        upd_.insertSQL().setText(QStringLiteral("INSERT INTO PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, VALOR)\nVALUES (:SEQUENCIAL_PEDIDO, :NUMERO_PEDIDO, :VALOR)"));
        // OLD_ parameters take the value from before the edit. The key itself may change, so the
        // row has to be found by 1 even when 10 is being written.
        upd_.modifySQL().setText(QStringLiteral("UPDATE PEDIDO SET SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO, NUMERO_PEDIDO = :NUMERO_PEDIDO, VALOR = :VALOR\nWHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"));
        upd_.deleteSQL().setText(QStringLiteral("DELETE FROM PEDIDO WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"));
        q_ = query(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, VALOR FROM PEDIDO ORDER BY SEQUENCIAL_PEDIDO"));
        // Set before open, so the rows are fetched with the cache and its statements already in
        // place.
        q_->setCachedUpdates(true);
        q_->setUpdateObject(&upd_);
        q_->open();
    }
    void TearDown() override
    {
        // The query goes while the fixture's database still exists.
        q_.reset();
        DataFixture::TearDown();
    }
    Field* f(const char* name) { return q_->fieldByName(QString::fromLatin1(name)); }
    // Runs a query of its own, so it shows what was written and not what q_ holds. The inner
    // select puts the rows in key order before they are joined.
    QString numbers() { return scalar(QStringLiteral("SELECT GROUP_CONCAT(NUMERO_PEDIDO, ',') FROM (SELECT NUMERO_PEDIDO FROM PEDIDO ORDER BY SEQUENCIAL_PEDIDO)")).toString(); }
    // Changes a key (old value needed), adds one row and deletes another, all in the cache.
    void changeThreeRows(double newRowKey)
    {
        q_->first();
        q_->edit();
        f("SEQUENCIAL_PEDIDO")->setAsFloat(10);
        f("NUMERO_PEDIDO")->setAsString(QStringLiteral("P10"));
        q_->post();
        q_->append();
        // The tests choose this key: 4 is free, 3 belongs to P3 and makes the insert fail.
        f("SEQUENCIAL_PEDIDO")->setAsFloat(newRowKey);
        f("NUMERO_PEDIDO")->setAsString(QStringLiteral("NOVO"));
        q_->post();
        // The cursor is on the appended row at this point; without the move, that row would be
        // deleted instead of P2.
        q_->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 2);
        q_->deleteRecord();
    }

    // Declared before q_ and so destroyed after it, because q_ is given its address.
    UpdateSQL upd_;
    std::unique_ptr<Query> q_;
};

TEST_F(CachedUpdates, ApplyWritesEveryPendingRowWithOldValues)
{
    changeThreeRows(4);
    EXPECT_EQ(numbers(), QStringLiteral("P1,P2,P3"));
    ASSERT_TRUE(q_->updatesPending());
    // The cache already finds the row by its new key, while its old value is still the 1 the
    // UPDATE needs.
    q_->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 10);
    EXPECT_EQ(f("SEQUENCIAL_PEDIDO")->oldValue(), QVariant(1.0));
    q_->applyUpdates();
    // The keys are now 3, 4 and 10, so the changed row moves from first to last place.
    EXPECT_EQ(numbers(), QStringLiteral("P3,NOVO,P10"));
    EXPECT_TRUE(q_->updatesPending());  // applied, not yet committed to the cache
    q_->commitUpdates();
    EXPECT_FALSE(q_->updatesPending());
    // The cursor has not moved; after commitUpdates the key that was written counts as the old
    // value, ready for the next edit.
    EXPECT_EQ(f("SEQUENCIAL_PEDIDO")->oldValue(), QVariant(10.0));
}

TEST_F(CachedUpdates, FailingRowLeavesDatabaseAndCacheAsTheyWere)
{
    changeThreeRows(3);  // the new row collides with P3's key: its insert fails
    EXPECT_THROW(q_->applyUpdates(), DatabaseError);
    // No transaction was started here, so applyUpdates must close the one it works in even when it
    // throws.
    EXPECT_FALSE(db_->inTransaction());
    EXPECT_EQ(numbers(), QStringLiteral("P1,P2,P3"));  // the modify that ran first was undone too
    EXPECT_TRUE(q_->updatesPending());
    // Three rows fetched, one added, one deleted: the cache still shows the user's version.
    EXPECT_EQ(q_->recordCount(), 3);

    q_->locate(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("NOVO"));
    q_->edit();
    f("SEQUENCIAL_PEDIDO")->setAsFloat(4);
    q_->post();
    // Editing a row that was never written keeps it an insert; sent as an update, it would find no
    // row to change.
    EXPECT_EQ(q_->updateStatus(), UpdateStatus::Inserted);
    q_->applyUpdates();
    q_->commitUpdates();
    EXPECT_EQ(numbers(), QStringLiteral("P3,NOVO,P10"));
}

TEST_F(CachedUpdates, SaveProtocolRollsBackAndReturnsToEditWhenTheCommitHookFails)
{
    // The order matters: the cache is committed last, once the database has committed. Were
    // commitUpdates called earlier, a failing hook would roll the database back while the cache
    // took the change as saved, and a second try would send nothing.
    const auto save = [&](const std::function<void()>& onCommit) {
        if (!db_->inTransaction()) db_->startTransaction();
        try {
            q_->post();
            q_->applyUpdates();
            onCommit();
            if (db_->inTransaction()) db_->commit();
        } catch (...) {
            // The hook may already have ended the transaction, so this is asked again before
            // rolling back. The row then returns to edit, and the first error is passed on.
            if (db_->inTransaction()) db_->rollback();
            q_->edit();
            throw;
        }
        q_->commitUpdates();
    };
    q_->edit();
    f("VALOR")->setAsFloat(99);
    // The hook fails after 99 was written inside the transaction; the 10.5 read below shows the
    // rollback, while the cache keeps 99 for the second save.
    EXPECT_THROW(save([] { throw DatabaseError("commit hook failed"); }), DatabaseError);
    EXPECT_EQ(q_->state(), DataSetState::Edit);
    EXPECT_TRUE(q_->updatesPending());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VALOR FROM PEDIDO WHERE SEQUENCIAL_PEDIDO = 1")).toDouble(), 10.5);
    // No value is typed again: the post takes up the edit state the failed save left behind.
    save([] {});
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT VALOR FROM PEDIDO WHERE SEQUENCIAL_PEDIDO = 1")).toDouble(), 99.0);
    EXPECT_EQ(committedCount(QStringLiteral("PEDIDO WHERE VALOR = 99")), 1);
    EXPECT_FALSE(q_->updatesPending());
}

// Deleting puts the cursor on the following row, so next() is called only for a row that is kept.
// Here 1 is deleted, 2 is kept and passed, 3 is deleted and the end is reached; a next() after
// each delete would skip row 2.
TEST_F(CachedUpdates, DeletingWhileWalkingVisitsEveryRow)
{
    QStringList kept;
    for (q_->first(); !q_->eof();) {
        if (f("SEQUENCIAL_PEDIDO")->asInteger() != 2) {
            q_->deleteRecord();
        } else {
            kept << f("NUMERO_PEDIDO")->asString();
            q_->next();
        }
    }
    EXPECT_EQ(kept, QStringList{QStringLiteral("P2")});
    EXPECT_EQ(q_->recordCount(), 1);
    q_->applyUpdates();
    EXPECT_EQ(numbers(), QStringLiteral("P2"));
}

// All three kinds of change are taken back: key 10 is 1 again, the added row is gone and the
// deleted P2 returns to its place.
TEST_F(CachedUpdates, CancelUpdatesRestoresTheFetchedRows)
{
    changeThreeRows(4);
    q_->cancelUpdates();
    EXPECT_FALSE(q_->updatesPending());
    QStringList rows;
    for (q_->first(); !q_->eof(); q_->next()) rows << f("SEQUENCIAL_PEDIDO")->asString() + f("NUMERO_PEDIDO")->asString();
    EXPECT_EQ(rows, (QStringList{"1P1", "2P2", "3P3"}));
}

TEST_F(CachedUpdates, ModifyThatFindsNoRowFails)
{
    // Removes the row behind the cache's back. To SQL, an UPDATE that matches no row is no error,
    // so the failure has to come from the count of rows changed.
    exec(QStringLiteral("DELETE FROM PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"));
    q_->first();
    q_->edit();
    f("VALOR")->setAsFloat(1);
    q_->post();
    expectDatabaseError([&] { q_->applyUpdates(); }, "Update failed");  // a vanished row is no success
}

// A row whose only change is a column the statement does not write (a list's mark) is not sent:
// another user's later change of that row stays, and a row another user deleted fails nothing.
TEST_F(CachedUpdates, AChangeTheStatementDoesNotWriteIsNotSent)
{
    // The query is reopened with a MARCA column that no statement of upd_ mentions.
    q_->close();
    q_->sql().setText(QStringLiteral("SELECT 0 MARCA, SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, VALOR FROM PEDIDO ORDER BY SEQUENCIAL_PEDIDO"));
    q_->open();
    for (q_->first(); !q_->eof(); q_->next()) {
        q_->edit();
        f("MARCA")->setAsInteger(1);
        q_->post();
    }
    exec(QStringLiteral("UPDATE PEDIDO SET NUMERO_PEDIDO = 'OUTRO' WHERE SEQUENCIAL_PEDIDO = 2"));
    exec(QStringLiteral("DELETE FROM PEDIDO WHERE SEQUENCIAL_PEDIDO = 3"));
    q_->first();
    q_->edit();
    // Row 1 has a change the statement writes besides its mark, so it is sent. Row 2, if sent,
    // would put P2 back over OUTRO, and row 3 would fail as a row that is not found.
    f("NUMERO_PEDIDO")->setAsString(QStringLiteral("P1-ALTERADO"));
    q_->post();
    q_->applyUpdates();
    EXPECT_EQ(numbers(), QStringLiteral("P1-ALTERADO,OUTRO"));
}

TEST_F(CachedUpdates, CommentOnlyUpdateObjectIsAnEditableMemoryTable)
{
    UpdateSQL memory;
    memory.modifySQL().setText(QStringLiteral("/* inserido para permitir alterar */"));
    memory.insertSQL().setText(QStringLiteral("/* inserido para permitir inserir */"));
    memory.deleteSQL().setText(QStringLiteral("/* inserido para permitir excluir */"));
    // The impossible condition yields the columns without a single row, so the table starts out
    // empty.
    auto store = query(QStringLiteral("SELECT 'AND' AS CONECTOR, 'CAMPO' AS CAMPO FROM PEDIDO WHERE 1 = 0"));
    store->setCachedUpdates(true);
    store->setUpdateObject(&memory);
    store->open();
    EXPECT_TRUE(store->isEmpty());
    store->append();
    store->fieldByName(QStringLiteral("CAMPO"))->setAsString(QStringLiteral("VALOR"));
    store->post();
    // The statements hold nothing but comments: applying must run without error and write nothing,
    // and the row lives on in the cache.
    store->applyUpdates();
    store->commitUpdates();
    EXPECT_EQ(store->recordCount(), 1);
    EXPECT_EQ(store->fieldByName(QStringLiteral("CAMPO"))->asString(), QStringLiteral("VALOR"));
    EXPECT_EQ(numbers(), QStringLiteral("P1,P2,P3"));
}

TEST_F(CachedUpdates, WithoutTheCacheEachPostWritesAtOnce)
{
    // Switched off while the query is open. From here on a post or delete goes straight to the
    // table, and the count over the second connection shows that the post is committed as well.
    q_->setCachedUpdates(false);
    q_->first();
    q_->edit();
    f("NUMERO_PEDIDO")->setAsString(QStringLiteral("A1"));
    q_->post();
    EXPECT_EQ(committedCount(QStringLiteral("PEDIDO WHERE NUMERO_PEDIDO = 'A1'")), 1);
    q_->deleteRecord();
    EXPECT_EQ(numbers(), QStringLiteral("P2,P3"));
}

} // namespace
} // namespace kwtest
