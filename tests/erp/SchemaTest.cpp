// The database file set: one file per schema, every schema reachable by its prefix, rollback-journal
// mode, and session-private tables that stay out of the files.
#include "ErpTestSupport.h"

#include "erp/SchemaTexts.h"
#include "platform/data/DatabaseError.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <filesystem>

using namespace erptest;
namespace erp = kw::erp;

namespace {

// First table each schema's DDL creates, to be reached as SCHEMA.TABLE.
std::string firstTable(const char* ddl)
{
    // The pattern wants the name right after CREATE TABLE, so CREATE TEMP TABLE does not match and
    // CREATE TABLE IF NOT EXISTS X would yield "IF". Without a match captured(1) is empty, which
    // the caller takes as a schema to skip.
    const QRegularExpression re(QStringLiteral("CREATE TABLE (\\w+)"));
    return re.match(QString::fromUtf8(ddl)).captured(1).toStdString();
}

TEST(ErpSchema, EverySchemaIsReachableWithItsPrefix)
{
    erp::testing::TestDatabase db(erp::testing::TestDatabase::Content::Empty);
    auto session = db.open(QStringLiteral("KORVO"));
    int schemas = 0;
    for (const erp::SchemaText& t : erp::schemaTexts()) {
        const std::string table = firstTable(t.ddl);
        // SESSION is left out of the loop and of the count; its tables have a test of their own
        // below.
        if (table.empty() || std::string(t.schema) == "SESSION") continue;
        ++schemas;
        // WHERE 1 = 0 makes the count 0 whatever the table holds, so the line checks only that
        // SCHEMA.TABLE resolves.
        EXPECT_EQ(scalar(session->db(), "SELECT COUNT(*) FROM " + std::string(t.schema) + "." + table + " WHERE 1 = 0").toInt(), 0) << t.schema;
    }
    // An exact count keeps the loop from passing by skipping everything. A new schema with a table
    // has to raise it.
    EXPECT_EQ(schemas, 11);
    EXPECT_TRUE(std::filesystem::exists(erp::schemaFilePath(db.path(), "KORVO_VEN")));
    // The schema name goes between the stem and the extension of the main file's path.
    EXPECT_EQ(erp::schemaFilePath("/d/erp.db", "KORVO_FIN"), "/d/erp.KORVO_FIN.db");
}

TEST(ErpSchema, FilesStayInRollbackJournalMode)
{
    erp::testing::TestDatabase db(erp::testing::TestDatabase::Content::Empty);
    auto session = db.open(QStringLiteral("KORVO"));
    // SQLite keeps a journal mode for each attached file, so each is asked by its prefix. A commit
    // over several attached files is atomic as a whole in rollback-journal mode but not in WAL
    // mode.
    for (const char* schema : {"main", "KORVO_VEN", "KORVO_FIN"})
        EXPECT_EQ(kw::data::sqlite::ServerContext(session->db()).queryValue(std::string("PRAGMA ") + schema + ".journal_mode").toString(),
                  QStringLiteral("delete"));
}

TEST(ErpSchema, SessionTablesAreNotInTheFiles)
{
    erp::testing::TestDatabase db(erp::testing::TestDatabase::Content::Empty);
    auto session = db.open(QStringLiteral("KORVO"));
    kw::data::sqlite::ServerContext ctx(session->db());
    for (const char* table : {"CLAUSULA_IN", "KORVO_SESSION", "KW_SESSION"}) {
        // A query without rows gives a null value here, so null means that the main file has no
        // such table, and the next line wants the opposite from the temp schema, which SQLite
        // keeps private to a connection.
        EXPECT_TRUE(kw::data::isNull(ctx.queryValue(std::string("SELECT 1 FROM main.sqlite_master WHERE name = '") + table + "'"))) << table;
        EXPECT_FALSE(kw::data::isNull(ctx.queryValue(std::string("SELECT 1 FROM temp.sqlite_master WHERE name = '") + table + "'"))) << table;
    }
}

TEST(ErpSchema, APathWithQuotesIsJustAPath)
{
    QTemporaryDir dir;
    // A single quote ends an SQL string and a double quote ends a quoted identifier, so a path put
    // unescaped into a statement would break at one or the other.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("it's \"here\"")));
    const std::string path = dir.filePath(QStringLiteral("it's \"here\"/erp.db")).toStdString();
    erp::createDatabase(path);
    auto session = erp::ServerSession::open(path, QStringLiteral("KORVO"));
    EXPECT_EQ(scalar(session->db(), "SELECT COUNT(*) FROM KORVO_VEN.PEDIDO").toInt(), 0);
    EXPECT_TRUE(std::filesystem::exists(erp::schemaFilePath(path, "KORVO_VEN")));
}

TEST(ErpSchema, OpeningAMissingDatabaseFails)
{
    // The directory is missing too, so SQLite could not create the file on the way either.
    EXPECT_THROW(erp::ServerSession::open("/nonexistent/dir/erp.db", QStringLiteral("KORVO")), kw::data::DatabaseError);
}

} // namespace

namespace {

using ErpFiles = erptest::AdminSessionTest;

TEST_F(ErpFiles, ATransactionSpansTheSchemaFiles)
{
    // One BEGIN covers writes to three schemas, and the one ROLLBACK has to undo them all.
    kw::data::sqlite::ServerContext(h()).exec("BEGIN");
    run(h(), "INSERT INTO KORVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (9001, 1)");
    run(h(), "INSERT INTO KORVO_FIN.CEP (CEP, LOGRADOURO) VALUES ('99999-000', 'RUA NOVA')");
    run(h(), "UPDATE KORVO.CONFIG_KORVO SET FORMA_FATURAMENTO = 'X'");
    kw::data::sqlite::ServerContext(h()).exec("ROLLBACK");
    EXPECT_EQ(scalar(h(), "SELECT COUNT(*) FROM KORVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 9001").toInt(), 0);
    EXPECT_EQ(scalar(h(), "SELECT COUNT(*) FROM KORVO_FIN.CEP WHERE CEP = '99999-000'").toInt(), 0);
    EXPECT_EQ(scalar(h(), "SELECT FORMA_FATURAMENTO FROM KORVO.CONFIG_KORVO").toString(), QStringLiteral("R"));
}

TEST_F(ErpFiles, ASecondWriterIsReportedNotHung)
{
    auto other = db.open(QStringLiteral("VENDEDOR"));
    sqlite3_busy_timeout(other->db(), 20);  // the sessions' own 2 s would only slow the test down
    kw::data::sqlite::ServerContext(h()).exec("BEGIN");
    // A plain BEGIN takes no lock in SQLite; this first UPDATE takes the write lock that the other
    // session then runs into.
    run(h(), "UPDATE KORVO_VEN.PEDIDO SET IMPRESSO = 1 WHERE SEQUENCIAL_PEDIDO = 1");
    EXPECT_NE(errorOf(other->db(), "UPDATE KORVO_VEN.PEDIDO SET IMPRESSO = 2 WHERE SEQUENCIAL_PEDIDO = 1").find("locked"), std::string::npos);
    kw::data::sqlite::ServerContext(h()).exec("COMMIT");
    // The same statement now succeeds, which shows that the lock alone caused the error before.
    EXPECT_EQ(errorOf(other->db(), "UPDATE KORVO_VEN.PEDIDO SET IMPRESSO = 2 WHERE SEQUENCIAL_PEDIDO = 1"), "");
}

TEST_F(ErpFiles, RegistryCacheRowsAreDatedOnTheServerClock)
{
    kw::erp::setClockOffsetDays(h(), 5);
    // DATA is not in the column list, so the database fills it in, and the value has to carry the
    // 5 days of the offset.
    run(h(), "INSERT INTO KORVO.CACHE_CADASTRO (CNPJ, UF, XML) VALUES ('12345678000190', 'MS', '<ok/>')");
    // Dates are day numbers, so 0.01 allows about 14 minutes between the insert and the
    // comparison.
    EXPECT_NEAR(scalar(h(), "SELECT DATA FROM KORVO.CACHE_CADASTRO").toDouble(),
                kw::data::dayNumberFromDateTime(QDateTime::currentDateTime()) + 5, 0.01);
}

} // namespace
