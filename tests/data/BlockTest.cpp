/*
 * Runs BEGIN ... END blocks and a stored procedure through the data layer on a SQLite file, and
 * checks how they end transactions, hand values back through parameters and undo their work on
 * failure. The tests start from the rows DataFixture inserts. What must have reached the file is
 * counted over a second connection, which cannot see the session's uncommitted changes.
 */
#include "DataFixture.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/StoredProc.h"
#include "platform/data/sqlite/ServerCatalog.h"

namespace kwtest {
namespace {

class Blocks : public DataFixture {};

TEST_F(Blocks, ACommitInsideABlockEndsTheTransaction)
{
    db_->startTransaction();
    exec(QStringLiteral("INSERT INTO ITEM VALUES (3, 1, 'FRALDINHA')"));
    auto block = query(QStringLiteral("BEGIN\n  UPDATE PEDIDO SET VALOR = 0 WHERE SEQUENCIAL_PEDIDO = :ID;\n  COMMIT;\nEND;"));
    block->paramByName(QStringLiteral("ID")).setAsFloat(1);
    block->execSQL();
    EXPECT_FALSE(db_->inTransaction());
    // Three rows from the fixture and the pending FRALDINHA make 4.
    EXPECT_EQ(committedCount(QStringLiteral("ITEM")), 4);  // what the session had pending was committed too
    EXPECT_EQ(committedCount(QStringLiteral("PEDIDO WHERE VALOR = 0")), 1);
    db_->rollback();  // nothing left to roll back: no error
}

TEST_F(Blocks, OutValuesReturnToTheParams)
{
    auto block = query(QStringLiteral("BEGIN SELECT COUNT(*) INTO :TOTAL FROM ITEM WHERE SEQUENCIAL_PEDIDO = :PEDIDO; END;"));
    block->paramByName(QStringLiteral("PEDIDO")).setAsFloat(1);
    block->execSQL();
    // Order 1 has two items, COSTELA and PICANHA. The parameter comes from the block's text as
    // TOTAL and is found in lower case too.
    EXPECT_EQ(block->paramByName(QStringLiteral("total")).asInteger(), 2);
}

TEST_F(Blocks, AFailingBlockUndoesItsOwnWork)
{
    // The DELETE succeeds first; the INSERT then hits the existing key 1. The three items counted
    // below prove that the DELETE was undone with it.
    auto block = query(QStringLiteral("BEGIN\n  DELETE FROM ITEM;\n  INSERT INTO PEDIDO (SEQUENCIAL_PEDIDO) VALUES (1);\nEND;"));
    EXPECT_THROW(block->execSQL(), DatabaseError);
    EXPECT_EQ(committedCount(QStringLiteral("ITEM")), 3);
}

TEST_F(Blocks, StoredProcedureGetsItsOutputValuesBack)
{
    kw::data::sqlite::ServerCatalog catalog;
    catalog.addProcedure("KORVO_VEN.DOBRA", 3, [](kw::data::sqlite::ServerContext&, std::vector<Variant>& args) {
        // The second argument is read and then overwritten, which needs InputOutput: 21 * 2 + 1 =
        // 43.
        args[1] = args[0].toDouble() * 2 + args[1].toDouble();
        args[2] = QStringLiteral("ok");
        args[0] = 0.0;  // an input argument changed by the procedure stays as the caller set it
    });
    catalog.install(kw::data::sqlite::nativeHandle(db_->connection()));

    StoredProc proc;
    proc.setDatabaseName(QStringLiteral("Data_Base"));
    proc.setStoredProcName(QStringLiteral("KORVO_VEN.DOBRA"));
    proc.params().add(QStringLiteral("P_ENTRADA"), FieldType::Float).setAsFloat(21);
    proc.params().add(QStringLiteral("P_SAIDA"), FieldType::Float, ParamDirection::InputOutput).setAsFloat(1);
    proc.params().add(QStringLiteral("P_TEXTO"), FieldType::String, ParamDirection::Output).setAsString(QStringLiteral("antes"));
    proc.execProc();
    EXPECT_DOUBLE_EQ(proc.paramByName(QStringLiteral("P_ENTRADA")).asFloat(), 21.0);
    EXPECT_DOUBLE_EQ(proc.paramByName(QStringLiteral("P_SAIDA")).asFloat(), 43.0);
    EXPECT_EQ(proc.paramByName(QStringLiteral("P_TEXTO")).asString(), QStringLiteral("ok"));

    // The name must be a procedure's name alone: with a second statement behind it the call
    // throws, and no item is deleted.
    proc.setStoredProcName(QStringLiteral("KORVO_VEN.DOBRA; DELETE FROM ITEM"));
    EXPECT_THROW(proc.execProc(), DatabaseError);
    EXPECT_EQ(committedCount(QStringLiteral("ITEM")), 3);
}

} // namespace
} // namespace kwtest
