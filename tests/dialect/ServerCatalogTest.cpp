/*
 * Registers C++ lambdas as Oracle package functions and table functions, installs them on the
 * connection and calls them from translated SQL. SetUp offers one that queries CONFIG, one that
 * works on its argument, one that throws and one that returns rows. The later tests look at the
 * statements the routines run through ServerContext: they are kept between calls, follow data and
 * schema changes, allow recursion and are gone when the connection closes.
 */
#include "DialectDb.h"

#include "platform/data/sqlite/ServerCatalog.h"

#include <string_view>

using kw::data::Variant;
using namespace kw::data::sqlite;

namespace {

class ServerCatalogTest : public DialectDb {
protected:
    void SetUp() override
    {
        DialectDb::SetUp();
        exec("CREATE TABLE CONFIG (EMPRESA INTEGER)");
        exec("INSERT INTO CONFIG VALUES (7)");
        // Declared with no arguments, so SQL may name it without parentheses, as the first call in
        // the tests does.
        catalog.addFunction("KORVO.PKG_KORVO.GET_EMPRESA", 0,
                            [](ServerContext& s, std::span<const Variant>) { return s.queryValue("SELECT EMPRESA FROM CONFIG"); });
        // Keeps the digits only. 'ABC' leaves an empty string, which reaches SQL as NULL.
        catalog.addFunction("KORVO.SO_NUMERO", 1, [](ServerContext&, std::span<const Variant> a) {
            QString digits;
            for (QChar c : a[0].toString())
                if (c.isDigit()) digits += c;
            return Variant(digits);
        }, true);
        // The return type is spelled out because the body only throws; the compiler would
        // otherwise deduce void.
        catalog.addFunction("KORVO.FALHA", 0, [](ServerContext&, std::span<const Variant>) -> Variant {
            throw kw::data::DatabaseError("ORA-20002: falhou");
        });
        // Takes a row count and a unit price: arguments (3, 1.5) give prices 1.5, 3.0 and 4.5,
        // which add up to 9.
        catalog.addTableFunction({"KORVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO", {"PRODUTO", "PRECO"}, 2,
                                  [](ServerContext&, std::span<const Variant> a) {
                                      std::vector<std::vector<Variant>> rows;
                                      for (int p = 1; p <= a[0].toInt(); ++p) rows.push_back({p, p * a[1].toDouble()});
                                      return rows;
                                  }});
        catalog.install(db);
    }

    ServerCatalog catalog;
};

TEST_F(ServerCatalogTest, FunctionsAreCalledThroughTranslatedSql)
{
    EXPECT_EQ(value("SELECT KORVO.PKG_KORVO.GET_EMPRESA FROM DUAL").toInt(), 7);
    EXPECT_EQ(value("select korvo.so_numero('A1-B2') from dual").toString(), "12");
    EXPECT_TRUE(kw::data::isNull(value("SELECT KORVO.SO_NUMERO('ABC') FROM DUAL")));
    // The routine's exception must arrive as the statement's error with its text unchanged.
    EXPECT_EQ(errorOf("SELECT KORVO.FALHA() FROM DUAL"), "ORA-20002: falhou");
}

TEST_F(ServerCatalogTest, TableFunctionTakesArgumentsAndJoins)
{
    EXPECT_EQ(value("SELECT SUM(PPL.PRECO) FROM TABLE(KORVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(3, 1.5)) PPL").toDouble(), 9.0);
    // The argument comes from the joined table: EMPRESA is 7, so seven rows are made, and the ON
    // clause keeps product 7 at 7 * 2 = 14.
    EXPECT_EQ(value("SELECT PPL.PRECO FROM KORVO.CONFIG C JOIN TABLE(KORVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(C.EMPRESA, 2)) PPL "
                    "ON PPL.PRODUTO = 7")
                  .toDouble(),
              14.0);
    // Two arguments are declared, so a call with one has to fail.
    EXPECT_NE(errorOf("SELECT * FROM TABLE(KORVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(3))"), "");
    // A NULL argument reaches the routine as NULL (it is an argument, not a filter).
    EXPECT_EQ(value("SELECT COUNT(*) FROM TABLE(KORVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(2, NULL)) PPL").toInt(), 2);
}

// The statements of the connection whose text is the given one.
int statementsWithText(sqlite3* db, const char* sql)
{
    int n = 0;
    // Starting from null, sqlite3_next_stmt walks the statements of this connection that are
    // prepared and not yet finalized.
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        if (std::string_view(sqlite3_sql(s)) == sql) ++n;
    return n;
}

TEST_F(ServerCatalogTest, RoutineStatementsArePreparedOncePerConnection)
{
    exec("CREATE TABLE N (I INTEGER)");
    // Fills N with the numbers 1 to 50.
    exec("INSERT INTO N WITH RECURSIVE S(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM S WHERE I < 50) SELECT I FROM S");
    // Fifty rows at 7 each make 350. N.I * 0 ties the expression to the row without changing the
    // sum.
    EXPECT_EQ(value("SELECT SUM(KORVO.PKG_KORVO.GET_EMPRESA + N.I * 0) FROM N").toInt(), 350);
    EXPECT_EQ(statementsWithText(db, "SELECT EMPRESA FROM CONFIG"), 1);
    // A kept statement follows the data and the schema as a new one would.
    exec("UPDATE CONFIG SET EMPRESA = 8");
    EXPECT_EQ(value("SELECT KORVO.PKG_KORVO.GET_EMPRESA FROM DUAL").toInt(), 8);
    exec("DROP TABLE CONFIG");
    EXPECT_NE(errorOf("SELECT KORVO.PKG_KORVO.GET_EMPRESA FROM DUAL"), "");
    // EMPRESA is now the second column, so a right answer of 9 shows the kept statement was
    // compiled again for the new table. The count below shows that the failure in between left no
    // second copy behind.
    exec("CREATE TABLE CONFIG (X TEXT, EMPRESA INTEGER)");
    exec("INSERT INTO CONFIG VALUES ('a', 9)");
    EXPECT_EQ(value("SELECT KORVO.PKG_KORVO.GET_EMPRESA FROM DUAL").toInt(), 9);
    EXPECT_EQ(statementsWithText(db, "SELECT EMPRESA FROM CONFIG"), 1);
}

TEST_F(ServerCatalogTest, RoutineCallingItselfGetsItsOwnStatement)
{
    catalog = {};
    catalog.addFunction("KORVO.PROFUNDIDADE", 1, [](ServerContext& s, std::span<const Variant> a) {
        // The same text runs while the outer call's statement is still stepping.
        return s.queryValue("SELECT CASE WHEN ?1 > 0 THEN KORVO__PROFUNDIDADE(?1 - 1) + 1 ELSE 0 END", a);
    });
    catalog.install(db);
    EXPECT_EQ(value("SELECT KORVO.PROFUNDIDADE(5) FROM DUAL").toInt(), 5);
    // A second call after the deep one shows that the statements can be used again.
    EXPECT_EQ(value("SELECT KORVO.PROFUNDIDADE(3) FROM DUAL").toInt(), 3);
}

TEST_F(ServerCatalogTest, ConnectionClosesWithItsRoutineStatements)
{
    EXPECT_EQ(value("SELECT KORVO.PKG_KORVO.GET_EMPRESA FROM DUAL").toInt(), 7);
    EXPECT_EQ(value("SELECT COUNT(*) FROM TABLE(KORVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(3, 1.5)) PPL").toInt(), 3);
    // The legacy close refuses a connection with statements left: none of the routines' is.
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
    // TearDown closes db once more, and sqlite3_close does nothing when given a null pointer.
    db = nullptr;
}

TEST_F(ServerCatalogTest, ValuesConvertInOnePlace)
{
    catalog = {};
    // One routine returns a different type for each argument text, so the conversions from C++ to
    // SQL are tested through the same path.
    catalog.addFunction("KORVO.ECO", 1, [](ServerContext&, std::span<const Variant> a) {
        const QString kind = a[0].toString();
        if (kind == "vazio") return Variant(QString(""));
        if (kind == "data") return Variant(QDateTime(QDate(1900, 1, 1), QTime(12, 0)));
        if (kind == "logico") return Variant(true);
        return Variant(QByteArray("\x01\x02", 2));
    });
    catalog.install(db);
    EXPECT_TRUE(kw::data::isNull(value("SELECT KORVO.ECO('vazio') FROM DUAL")));
    // A date becomes days since 30/12/1899: 01/01/1900 is day 2, and noon adds a half.
    EXPECT_DOUBLE_EQ(value("SELECT KORVO.ECO('data') FROM DUAL").toDouble(), 2.5);
    EXPECT_EQ(value("SELECT KORVO.ECO('logico') FROM DUAL").toLongLong(), 1);
    EXPECT_EQ(value("SELECT KORVO.ECO('bytes') FROM DUAL").toByteArray(), QByteArray("\x01\x02", 2));
}

} // namespace
