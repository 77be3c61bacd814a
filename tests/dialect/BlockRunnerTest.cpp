/*
 * Runs PL/SQL blocks on the in-memory SQLite database and checks their effect on rows, parameters
 * and the session's transaction. SetUp creates the tables and installs three server procedures
 * written as C++ lambdas. run() hands a block to runAnonymousBlock with two callbacks over the
 * params map: one binds named values into statements, the other stores what the block assigns.
 * Tests therefore fill params first, run the block, then read results from params or from the
 * tables.
 */
#include "DialectDb.h"

#include "platform/data/sqlite/BlockRunner.h"
#include "platform/data/sqlite/ServerCatalog.h"

#include <map>

using kw::data::Variant;
using namespace kw::data::sqlite;

namespace {

class BlockRunnerTest : public DialectDb {
protected:
    // The base SetUp must come first, because it opens db and installs the dialect that exec() and
    // catalog.install() rely on.
    void SetUp() override
    {
        DialectDb::SetUp();
        exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, NOME TEXT)");
        exec("CREATE TABLE PREF (USUARIO TEXT, VALOR TEXT)");
        catalog.addProcedure("KORVO.PKG_RPL.DISABLE_REPLICATION_MODE", 0,
                             [this](ServerContext&, std::vector<Variant>&) { ++cleanups; });
        // Doubles the first argument into the second. Writing to args[1] is how a procedure
        // returns an OUT argument.
        catalog.addProcedure("KORVO_VEN.PKG_PEDIDO.DOBRA", 2, [](ServerContext&, std::vector<Variant>& args) {
            args[1] = args[0].toLongLong() * 2;
        });
        catalog.addProcedure("KORVO.GRAVA_E_CONFIRMA", 1, [](ServerContext& server, std::vector<Variant>& args) {
            server.exec("INSERT INTO T (ID, NOME) VALUES (?, 'proc')", std::vector<Variant>{args[0]});
            // Requests the commit from inside the procedure, for the test that compares it with a
            // plain COMMIT in a block.
            server.commitAfterCall();
        });
        catalog.install(db);
    }

    long long run(const std::string& block)
    {
        BlockParameters p;
        p.bind = [this](sqlite3_stmt* stmt) {
            // SQLite numbers parameters from 1, and their names include the leading colon, which
            // the + 1 skips. A name missing from params stays unbound, and SQLite reads that as
            // NULL.
            for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
                const auto found = params.find(sqlite3_bind_parameter_name(stmt, i) + 1);
                if (found != params.end()) bindVariant(stmt, i, found->second);
            }
        };
        // Creates the entry when the name is new, so a block can return values in parameters the
        // test never set.
        p.assign = [this](const std::string& name, const Variant& v) { params[name] = v; };
        return runAnonymousBlock(db, block, p);
    }

    std::string runError(const std::string& block)
    {
        // An empty result means the block ran without a DatabaseError.
        return errorMessage([&] { run(block); });
    }

    // The argument is pasted in after FROM, so it may bring its own WHERE, as in "LOTE WHERE DOC =
    // 'C'".
    int count(const std::string& table) { return value("SELECT COUNT(*) FROM " + table).toInt(); }

    ServerCatalog catalog;
    std::map<std::string, Variant> params;
    int cleanups = 0;
};

TEST_F(BlockRunnerTest, UpdatesElseInsertsWithRowCount)
{
    const std::string block =
        "BEGIN\n  UPDATE PREF SET VALOR = :VALOR WHERE USUARIO = :USUARIO;\n"
        "  IF SQL%ROWCOUNT = 0 THEN\n    INSERT INTO PREF (USUARIO, VALOR) VALUES (:USUARIO, :VALOR);\n  END IF;\nEND;";
    params = {{"USUARIO", QString("ANA")}, {"VALOR", QString("1")}};
    // No row exists yet: the UPDATE touches 0 rows and the INSERT runs. On the second run the
    // UPDATE finds the row, SQL%ROWCOUNT is 1 and the INSERT is skipped, so one row remains.
    EXPECT_EQ(run(block), 1);
    params["VALOR"] = QString("2");
    EXPECT_EQ(run(block), 1);
    EXPECT_EQ(count("PREF"), 1);
    EXPECT_EQ(value("SELECT VALOR FROM PREF").toString(), "2");
}

TEST_F(BlockRunnerTest, HandlerRunsCleanupThenReRaisesAndTheBlockIsUndone)
{
    const std::string message = runError(
        "BEGIN INSERT INTO T (ID) VALUES (1); INSERT INTO T (ID) VALUES (1 / 0);\n"
        "EXCEPTION WHEN OTHERS THEN KORVO.PKG_RPL.DISABLE_REPLICATION_MODE; RAISE; END;");
    EXPECT_NE(message.find("ORA-01476"), std::string::npos) << message;
    // The counter lives in C++, outside the database, so it still shows that the handler ran after
    // the block's first INSERT has been undone.
    EXPECT_EQ(cleanups, 1);
    EXPECT_EQ(count("T"), 0);
}

TEST_F(BlockRunnerTest, FailingStatementUndoesOnlyTheBlock)
{
    exec("BEGIN");
    exec("INSERT INTO T (ID) VALUES (1)");
    // Row 2 goes in, then the duplicate key 1 fails. Only row 2 is undone, and the session's own
    // row 1 survives until the ROLLBACK below.
    EXPECT_NE(runError("BEGIN INSERT INTO T (ID) VALUES (2); INSERT INTO T (ID) VALUES (1); END;"), "");
    EXPECT_FALSE(sqlite3_get_autocommit(db)) << "the session's transaction stays open";
    EXPECT_EQ(count("T"), 1);
    exec("ROLLBACK");
    EXPECT_EQ(count("T"), 0);
}

TEST_F(BlockRunnerTest, CommitInsideTheBlockOrItsProcedureCommitsTheSession)
{
    // A COMMIT statement, and a procedure whose original ends in COMMIT.
    for (const char* block : {"BEGIN INSERT INTO T (ID) VALUES (2); COMMIT; END;", "BEGIN KORVO.GRAVA_E_CONFIRMA(2); END;"}) {
        // Both passes insert ids 1 and 2, so the table has to be emptied first.
        exec("DELETE FROM T");
        exec("BEGIN");
        exec("INSERT INTO T (ID) VALUES (1)");
        run(block);
        // Autocommit being on again means no transaction is open: the block's commit also ended
        // the one begun here, and row 1 was kept with row 2.
        EXPECT_TRUE(sqlite3_get_autocommit(db)) << block;
        EXPECT_EQ(count("T"), 2) << block;
    }
}

TEST_F(BlockRunnerTest, ProcedureOutArgumentsReachParametersAndLocals)
{
    // SAIDA is not set beforehand. The first call turns 21 into 42, the second doubles that into
    // the local v as 84, and TOTAL becomes 85.
    params = {{"ENTRADA", 21}};
    run("DECLARE v NUMBER; BEGIN KORVO_VEN.PKG_PEDIDO.DOBRA(:ENTRADA, :SAIDA);\n"
        "KORVO_VEN.PKG_PEDIDO.DOBRA(:SAIDA, v); :TOTAL := v + 1; END;");
    EXPECT_EQ(params["SAIDA"].toLongLong(), 42);
    EXPECT_EQ(params["TOTAL"].toLongLong(), 85);
}

TEST_F(BlockRunnerTest, LocalsSelectIntoAndNamedHandlers)
{
    exec("INSERT INTO T (ID, NOME) VALUES (1, 'um'), (2, 'dois')");
    // v_id is 2, so v_nome is 'dois' and the ELSIF branch gives 'dois!'. The inner SELECT finds no
    // row; its own handler sets NADA, and the outer block carries on with the IF.
    run("DECLARE\n  v_nome VARCHAR2(20);\n  v_id NUMBER := 2;\nBEGIN\n"
        "  SELECT NOME INTO v_nome FROM T WHERE ID = v_id;\n"
        "  BEGIN SELECT NOME INTO :NADA FROM T WHERE ID = 99; EXCEPTION WHEN NO_DATA_FOUND THEN :NADA := 'none'; END;\n"
        "  IF v_nome = 'um' THEN :R := 'a'; ELSIF v_nome = 'dois' THEN :R := v_nome || '!'; ELSE :R := 'c'; END IF;\n"
        "END;");
    EXPECT_EQ(params["R"].toString(), "dois!");
    EXPECT_EQ(params["NADA"].toString(), "none");
    // T holds two rows, and SELECT INTO accepts exactly one.
    EXPECT_NE(runError("BEGIN SELECT NOME INTO :X FROM T; END;").find("ORA-01422"), std::string::npos);
    // A handler for another exception lets the error through; a duplicate key is DUP_VAL_ON_INDEX.
    EXPECT_NE(runError("BEGIN INSERT INTO T (ID) VALUES (1); EXCEPTION WHEN NO_DATA_FOUND THEN NULL; END;"), "");
    run("BEGIN INSERT INTO T (ID) VALUES (1); EXCEPTION WHEN DUP_VAL_ON_INDEX THEN :DUP := 1; END;");
    EXPECT_EQ(params["DUP"].toInt(), 1);
}

TEST_F(BlockRunnerTest, RaiseApplicationErrorCarriesItsText)
{
    const std::string message = runError("BEGIN RAISE_APPLICATION_ERROR(-20001, 'Pedido ' || 7 || ' bloqueado'); END;");
    // The whole message is compared: the negative code becomes the ORA number, and the number 7 is
    // joined in as text.
    EXPECT_EQ(message, "ORA-20001: Pedido 7 bloqueado");
}

TEST_F(BlockRunnerTest, CursorLoopUpdatesEachRow)
{
    exec("CREATE TABLE LOTE (ID_LOTE INTEGER, PEDIDO INTEGER, DOC TEXT)");
    exec("INSERT INTO LOTE VALUES (1, 10, NULL), (2, 10, NULL), (3, 11, NULL)");
    params = {{"SEQUENCIAL_PEDIDO", 10}, {"TIPO_DOCUMENTO", QString("C")}};
    // REG.ID_LOTE takes the current cursor row's value in each pass. Lots 1 and 2 belong to order
    // 10 and are marked; lot 3 belongs to order 11 and keeps its NULL. The comment and line breaks
    // within the cursor's SELECT must not disturb parsing.
    run("BEGIN\nFOR REG IN (SELECT /*PRG# 6111*/ L.ID_LOTE\nFROM LOTE L\nWHERE L.PEDIDO = :SEQUENCIAL_PEDIDO)\n LOOP\n"
        "UPDATE LOTE\nSET DOC = :TIPO_DOCUMENTO\nWHERE ID_LOTE = REG.ID_LOTE;\n END LOOP;\nEND;");
    EXPECT_EQ(count("LOTE WHERE DOC = 'C'"), 2);
    EXPECT_TRUE(kw::data::isNull(value("SELECT DOC FROM LOTE WHERE ID_LOTE = 3")));
}

TEST_F(BlockRunnerTest, DeclaredCursorLoopWithCounterReversesAnOrder)
{
    exec("CREATE TABLE PEDIDO (SEQ INTEGER, ROMANEIO INTEGER, ORDEM INTEGER)");
    exec("INSERT INTO PEDIDO VALUES (1, 5, 1), (2, 5, 2), (3, 5, NULL), (4, 6, 1)");
    params = {{"P_ROMANEIO", 5}};
    // The loop rewrites ORDEM, the column its cursor sorts by, so the result holds only if the
    // rows arrive in the order they had before the loop. That order is 3, 2, 1, which get 1, 2, 3.
    // Row 4 has another ROMANEIO and is left alone.
    run("DECLARE\n  v_ordem NUMBER := 0;\n"
        "  CURSOR c IS SELECT SEQ FROM PEDIDO WHERE ROMANEIO = :P_ROMANEIO ORDER BY ORDEM DESC;\n"
        "BEGIN\n  FOR r IN c LOOP\n    v_ordem := v_ordem + 1;\n"
        "    UPDATE PEDIDO SET ORDEM = v_ordem WHERE SEQ = r.SEQ;\n  END LOOP;\nEND;");
    // Oracle sorts the empty order first when descending.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(SEQ || ':' || ORDEM, ' ') FROM (SELECT SEQ, ORDEM FROM PEDIDO ORDER BY SEQ)").toString(),
              "1:3 2:2 3:1 4:1");
}

TEST_F(BlockRunnerTest, UnsupportedTextIsReportedNotGuessed)
{
    // A bare LOOP without FOR is refused, and so is the next block, which lacks its END.
    EXPECT_NE(runError("BEGIN LOOP NULL; END LOOP; END;"), "");
    EXPECT_NE(runError("BEGIN NULL; "), "");
}

} // namespace
