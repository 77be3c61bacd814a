#include "DataFixture.h"

#include "platform/data/DatabaseError.h"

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
    EXPECT_EQ(committedCount(QStringLiteral("ITEM")), 4);  // what the session had pending was committed too
    EXPECT_EQ(committedCount(QStringLiteral("PEDIDO WHERE VALOR = 0")), 1);
    db_->rollback();  // nothing left to roll back: no error
}

TEST_F(Blocks, OutValuesReturnToTheParams)
{
    auto block = query(QStringLiteral("BEGIN SELECT COUNT(*) INTO :TOTAL FROM ITEM WHERE SEQUENCIAL_PEDIDO = :PEDIDO; END;"));
    block->paramByName(QStringLiteral("PEDIDO")).setAsFloat(1);
    block->execSQL();
    EXPECT_EQ(block->paramByName(QStringLiteral("total")).asInteger(), 2);
}

TEST_F(Blocks, AFailingBlockUndoesItsOwnWork)
{
    auto block = query(QStringLiteral("BEGIN\n  DELETE FROM ITEM;\n  INSERT INTO PEDIDO (SEQUENCIAL_PEDIDO) VALUES (1);\nEND;"));
    EXPECT_THROW(block->execSQL(), DatabaseError);
    EXPECT_EQ(committedCount(QStringLiteral("ITEM")), 3);
}

} // namespace
} // namespace kwtest
