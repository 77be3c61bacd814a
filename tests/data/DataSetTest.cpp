/*
 * Checks how a dataset behaves for the code that works on it: moving, searching, bookmarks, event
 * order, refused edits, filters and change signals. The tests open a query on the fixture's small
 * PEDIDO table, change rows or position through the dataset and read the result back from that
 * same dataset. Edits stay in the query's update cache and are not applied, so a test that wants
 * the table itself changed does it with a direct statement. The last test does without a database
 * and fills a table in memory.
 */
#include "DataFixture.h"

#include "platform/common/Abort.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/MemTable.h"
#include "platform/data/UpdateSQL.h"

namespace kwtest {
namespace {

class DataSets : public DataFixture {
protected:
    // Cached updates are switched on before opening, which makes the rows editable and keeps
    // posted changes in memory. The ORDER BY fixes the positions the tests count on: P1, P2 and P3
    // are records 1, 2 and 3.
    std::unique_ptr<Query> pedidos()
    {
        auto q = query(QStringLiteral("SELECT * FROM PEDIDO ORDER BY SEQUENCIAL_PEDIDO"));
        q->setCachedUpdates(true);
        q->open();
        return q;
    }
    // Walks from the first row to eof, so the cursor is left at the end and a caller that needs a
    // position has to move again. With a filter on, only the visible rows are collected.
    static QStringList column(DataSet& ds, const QString& name)
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) out << ds.fieldByName(name)->asString();
        return out;
    }
};

TEST_F(DataSets, NavigationBofEofAndRecNo)
{
    auto q = pedidos();
    EXPECT_TRUE(q->bof());
    EXPECT_EQ(q->recNo(), 1);
    q->prior();
    EXPECT_TRUE(q->bof());
    // moveBy returns the steps really taken: from record 1 of 3 only two are left, so asking for 5
    // gives 2, sets eof and stops on record 3.
    EXPECT_EQ(q->moveBy(5), 2);
    EXPECT_TRUE(q->eof());
    EXPECT_EQ(q->recNo(), 3);
    q->setRecNo(2);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NUMERO_PEDIDO"))->asString(), QStringLiteral("P2"));
    EXPECT_EQ(column(*q, QStringLiteral("NUMERO_PEDIDO")), (QStringList{"P1", "P2", "P3"}));

    // recordAt and valueAt count from 0 while recNo counts from 1. Index 2 is therefore the third
    // row, P3, and index 3 lies past the end, which gives null instead of an error.
    ASSERT_NE(q->recordAt(2), nullptr);  // any row without moving
    EXPECT_EQ(q->valueAt(2, *q->field(1)), QVariant(QStringLiteral("P3")));
    EXPECT_EQ(q->recordAt(3), nullptr);
    // The walk in column() left the cursor at the end. It is set on record 2 again because
    // refresh() has to reread the rows and still come back to the record it started from.
    q->setRecNo(2);
    exec(QStringLiteral("UPDATE PEDIDO SET NUMERO_PEDIDO = 'X2' WHERE SEQUENCIAL_PEDIDO = 2"));
    q->refresh();
    EXPECT_EQ(q->recNo(), 2);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NUMERO_PEDIDO"))->asString(), QStringLiteral("X2"));

    // Without rows, bof and eof hold together, recNo is 0, and reading a field gives null instead
    // of failing.
    auto empty = query(QStringLiteral("SELECT * FROM PEDIDO WHERE 1 = 0"));
    empty->open();
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_TRUE(empty->bof() && empty->eof());
    EXPECT_EQ(empty->recNo(), 0);
    EXPECT_TRUE(empty->fieldByName(QStringLiteral("VALOR"))->isNull());
}

TEST_F(DataSets, BookmarksLocateAndLookup)
{
    auto q = pedidos();
    q->last();
    const auto mark = q->bookmark();
    q->first();
    q->gotoBookmark(mark);
    EXPECT_EQ(q->recNo(), 3);

    // Key fields are separated by semicolons and paired in order with the values of the list;
    // field names match without regard to case.
    EXPECT_TRUE(q->locate(QStringLiteral("numero_pedido;IMPRESSO"), QVariantList{QStringLiteral("P2"), 1}));
    EXPECT_EQ(q->recNo(), 2);
    // P2 exists, but its IMPRESSO is 1. All keys must match in the same row, and a failed locate
    // leaves the cursor where it was.
    EXPECT_FALSE(q->locate(QStringLiteral("NUMERO_PEDIDO;IMPRESSO"), QVariantList{QStringLiteral("P2"), 0}));
    EXPECT_EQ(q->recNo(), 2);
    EXPECT_FALSE(q->locate(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("p2")));  // no options: case counts
    EXPECT_TRUE(q->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 3));

    // lookup reads from another row without moving, so the cursor is still on record 1 at the end.
    // One result field gives a plain value, several give a list in the order asked, and no match
    // gives a null value.
    q->first();
    EXPECT_EQ(q->lookup(QStringLiteral("SEQUENCIAL_PEDIDO"), 2, QStringLiteral("NUMERO_PEDIDO")), QVariant(QStringLiteral("P2")));
    EXPECT_EQ(q->lookup(QStringLiteral("SEQUENCIAL_PEDIDO"), 3, QStringLiteral("NUMERO_PEDIDO;VALOR")),
              QVariant(QVariantList{QStringLiteral("P3"), 30.0}));
    EXPECT_TRUE(q->lookup(QStringLiteral("SEQUENCIAL_PEDIDO"), 9, QStringLiteral("VALOR")).isNull());
    EXPECT_EQ(q->recNo(), 1);

    // A deleted row's bookmark is no longer valid.
    q->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 2);
    // Taken while the row still exists. After the delete, bookmarkValid lets a caller ask first;
    // going to the dead bookmark throws.
    const auto second = q->bookmark();
    q->deleteRecord();
    EXPECT_FALSE(q->bookmarkValid(second));
    EXPECT_THROW(q->gotoBookmark(second), DatabaseError);
}

TEST_F(DataSets, EventsRunInOrder)
{
    auto q = pedidos();
    QStringList log;
    // Pointers to the event members, so that one loop can give each of them the same logging
    // handler.
    const std::pair<DataSet::Event DataSet::*, const char*> events[] = {
        {&DataSet::BeforeInsert, "BeforeInsert"}, {&DataSet::OnNewRecord, "OnNewRecord"},
        {&DataSet::AfterInsert, "AfterInsert"},   {&DataSet::BeforeScroll, "BeforeScroll"},
        {&DataSet::AfterScroll, "AfterScroll"},   {&DataSet::BeforePost, "BeforePost"},
        {&DataSet::AfterPost, "AfterPost"},       {&DataSet::BeforeEdit, "BeforeEdit"},
        {&DataSet::AfterEdit, "AfterEdit"},       {&DataSet::BeforeCancel, "BeforeCancel"},
        {&DataSet::AfterCancel, "AfterCancel"},   {&DataSet::BeforeDelete, "BeforeDelete"},
        {&DataSet::AfterDelete, "AfterDelete"},
    };
    for (const auto& [event, name] : events)
        (*q).*event = [&log, name = name](DataSet&) { log << QString::fromLatin1(name); };

    // Insert and delete both move the cursor, so scroll events are woven into theirs: BeforeScroll
    // follows BeforeInsert or BeforeDelete, and AfterScroll comes last, after AfterInsert or
    // AfterDelete. OnNewRecord runs before AfterInsert, so defaults set there are already in place
    // for AfterInsert.
    q->insert();
    q->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->setAsFloat(4);
    q->post();
    q->edit();
    q->cancel();
    q->deleteRecord();
    EXPECT_EQ(log, (QStringList{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll", "BeforePost",
                                "AfterPost", "BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel", "BeforeDelete",
                                "BeforeScroll", "AfterDelete", "AfterScroll"}));

    // Moving away from an unchanged new row drops it; from a changed one posts it.
    log.clear();
    // The row inserted above was deleted again, so three remain. Leaving the untouched append
    // cancels it and the count stays 3; setting the key in the second append counts as a change,
    // so leaving posts it and makes 4.
    q->append();
    q->first();
    EXPECT_EQ(q->recordCount(), 3);
    EXPECT_TRUE(log.contains(QStringLiteral("AfterCancel")));
    q->append();
    q->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->setAsFloat(5);
    q->first();
    EXPECT_EQ(q->recordCount(), 4);
}

TEST_F(DataSets, AbortInBeforePostKeepsTheEditAndCachesNothing)
{
    auto q = pedidos();
    // A handler vetoes a post by throwing; Abort raises SilentAbort, which passes through post()
    // to the caller.
    q->BeforePost = [](DataSet& ds) {
        if (ds.fieldByName(QStringLiteral("VALOR"))->asFloat() < 0) kw::Abort();
    };
    q->insert();
    q->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->setAsFloat(9);
    q->fieldByName(QStringLiteral("VALOR"))->setAsFloat(-1);
    EXPECT_THROW(q->post(), kw::SilentAbort);
    // The veto comes before the state changes, so the row is still being inserted and can be
    // corrected and posted again.
    EXPECT_EQ(q->state(), DataSetState::Insert);
    q->fieldByName(QStringLiteral("VALOR"))->setAsFloat(1);
    q->post();
    EXPECT_EQ(q->state(), DataSetState::Browse);
    EXPECT_EQ(q->updateStatus(), UpdateStatus::Inserted);

    // A required field is checked when the row is posted, not when it is cleared, and the failure
    // leaves the edit open.
    q->fieldByName(QStringLiteral("NUMERO_PEDIDO"))->setRequired(true);
    q->edit();
    q->fieldByName(QStringLiteral("NUMERO_PEDIDO"))->clear();
    expectDatabaseError([&] { q->post(); }, "Field 'NUMERO_PEDIDO' must have a value");
    EXPECT_EQ(q->state(), DataSetState::Edit);
}

TEST_F(DataSets, ReadOnlyQueryRefusesEditing)
{
    // Cached updates stay off here, unlike in pedidos(), so edit() itself refuses before a field
    // can be changed.
    auto q = query(QStringLiteral("SELECT * FROM PEDIDO"));
    q->open();
    expectDatabaseError([&] { q->edit(); }, "Cannot modify a read-only dataset");
}

TEST_F(DataSets, FilterHidesRowsThatDoNotMatch)
{
    auto q = pedidos();
    q->setFilter(QStringLiteral(" IMPRESSO = 0 "));
    q->setFiltered(true);
    EXPECT_EQ(column(*q, QStringLiteral("NUMERO_PEDIDO")), (QStringList{"P1", "P3"}));
    // New filter text takes effect at once while filtering is on; setFiltered need not be called
    // again.
    q->setFilter(QStringLiteral("IMPRESSO = 0 AND NUMERO_PEDIDO <> 'P1'"));
    EXPECT_EQ(column(*q, QStringLiteral("NUMERO_PEDIDO")), (QStringList{"P3"}));
    // Only P3 is visible now. Posting IMPRESSO 1 makes it fail the filter, so the view becomes
    // empty, but the row is merely hidden: with the filter off all three are back.
    q->first();
    q->edit();
    q->fieldByName(QStringLiteral("IMPRESSO"))->setAsInteger(1);
    q->post();
    EXPECT_TRUE(q->isEmpty());
    q->setFiltered(false);
    EXPECT_EQ(q->recordCount(), 3);
    // Text the filter cannot parse is refused when it is set, even while filtering is off.
    EXPECT_THROW(q->setFilter(QStringLiteral("IMPRESSO LIKE 0")), DatabaseError);
}

TEST_F(DataSets, DataSourceReportsChangesUnlessControlsAreDisabled)
{
    auto q = pedidos();
    DataSource ds(q.get());
    int moves = 0, states = 0;
    Field* changed = nullptr;
    // The signal carries the field when a single value changed and null when the whole row did, so
    // moves counts only the null ones. The void casts give both branches of the conditional the
    // same type.
    QObject::connect(&ds, &DataSource::dataChanged, [&](Field* f) { f ? void(changed = f) : void(++moves); });
    ds.OnStateChange = [&](DataSource&) { ++states; };
    q->next();
    EXPECT_EQ(moves, 1);
    q->edit();
    q->fieldByName(QStringLiteral("VALOR"))->setAsFloat(3);
    EXPECT_EQ(changed, q->fieldByName(QStringLiteral("VALOR")));
    q->post();
    // Browse to Edit and back to Browse makes two state changes.
    EXPECT_EQ(states, 2);
    moves = 0;
    q->disableControls();
    q->next();
    q->prior();
    EXPECT_EQ(moves, 0);
    // The two moves made while controls were disabled are reported as one signal when they are
    // enabled again.
    q->enableControls();
    EXPECT_EQ(moves, 1);
}

TEST_F(DataSets, StatementsRunningFurtherUpTheStackAreNeverReused)
{
    const QString text = QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM PEDIDO ORDER BY SEQUENCIAL_PEDIDO");
    auto q = query(text);
    q->addCalculatedField(QStringLiteral("TOTAL"), FieldType::Float);
    int distinct = 0;
    // Runs while the outer statement is still being read. distinct keeps counting from call to
    // call, so a second call starts at 151 and no text repeats, which keeps pushing new entries
    // into the statement cache.
    q->OnCalcFields = [&](DataSet& ds) {
        auto inner = query(text);  // the same text while the outer statement is in use
        inner->open();
        // Enough distinct texts to overflow the statement cache while the outer one is in use.
        for (int i = 0; i < 150; ++i) scalar(QStringLiteral("SELECT %1 AS N").arg(++distinct));
        ds.fieldByName(QStringLiteral("TOTAL"))->setAsFloat(inner->recordCount());
    };
    q->open();
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("TOTAL"))->asFloat(), 3.0);
    q->close();
    // Reopened without the handler, the same text must still give its three rows after the nested
    // use.
    q->OnCalcFields = nullptr;
    q->open();
    EXPECT_EQ(q->recordCount(), 3);
}

TEST(MemTables, FieldsFromDefinitionsAndRowsInMemory)
{
    MemTable t;
    // Definitions come before createDataSet, which builds the fields from them and leaves the
    // table open for append.
    t.addFieldDef(QStringLiteral("Cep"), FieldType::String, 9);
    t.addFieldDef(QStringLiteral("Endereco"), FieldType::String, 100);
    t.createDataSet();
    for (const char* cep : {"01001-000", "20040-020"}) {
        t.append();
        t.fieldByName(QStringLiteral("cep"))->setAsString(QString::fromLatin1(cep));
        t.post();
    }
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Endereco"))->size(), 100);
    // Drops the rows but keeps the table open with its fields.
    t.emptyTable();
    EXPECT_TRUE(t.active());
    EXPECT_TRUE(t.isEmpty());
}

} // namespace
} // namespace kwtest
