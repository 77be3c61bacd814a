/*
 * Runs Oracle-dialect SQL on an in-memory SQLite database and checks that functions, NULL
 * handling, LIKE, sorting, ROWNUM, LISTAGG and MERGE behave as in Oracle. value() translates a
 * statement, runs it and returns the first column of the first row; exec() does the same and drops
 * the result, and errorOf() returns the error message, or "" on success. Since only one value
 * comes back, queries are shaped to show their result in one cell. SetUp opens a new database for
 * each test, so table names can be reused.
 */
#include "DialectDb.h"

#include <QString>

using kw::data::Variant;

namespace {

// The comparison goes through the Variant's own text, which writes a decimal point: 5/2 gives
// "2.5". Text built inside the SQL uses the comma instead, so 'x' || 2.5 gives "x2,5".
struct TextCase {
    // Pasted between SELECT and FROM DUAL, so it must be a single expression.
    const char* expression;
    const char* expected; // nullptr: NULL
};

// Oracle functions whose result reads as text (numbers compared through their text).
const TextCase kTextCases[] = {
    {"NVL(NULL, 'x')", "x"},
    {"NVL2(1, 'a', 'b')", "a"},
    {"DECODE(NULL, 1, 'one', NULL, 'null', 'other')", "null"},
    {"DECODE(2, 1, 'one', '2', 'two', 'other')", "two"},
    {"DECODE('z', 'a', 1)", nullptr},
    {"UPPER('ção')", "ÇÃO"},
    {"LOWER('ÁRVORE')", "árvore"},
    {"SUBSTR('ABCDEF', 0, 2)", "AB"},
    {"SUBSTR('ABCDEF', -3)", "DEF"},
    {"SUBSTR('ABCDEF', 3, 2)", "CD"},
    {"SUBSTR('ABC', 5)", nullptr},
    {"INSTR('A-B-C', '-', 1, 2)", "4"},
    {"INSTR('A-B-C', '-', -1)", "4"},
    {"LPAD('7', 3, '0')", "007"},
    {"RPAD('ABCDE', 3)", "ABC"},
    {"RPAD('AB', 4, '*')", "AB**"},
    {"LENGTH('')", nullptr},
    {"LENGTH('ação')", "4"},
    {"TRIM('  a  ')", "a"},
    {"TRIM('   ')", nullptr},
    {"LTRIM('xxa', 'x')", "a"},
    {"TRIM(LEADING '0' FROM '00120')", "120"},
    {"TRIM(TRAILING '0' FROM '00120')", "0012"},
    {"REPLACE('1.234-5', '.')", "1234-5"},
    {"CONCAT('a', NULL)", "a"},
    {"'(' || NULL || ')'", "()"},
    {"'x' || 2.5", "x2,5"},
    {"NULL || ''", nullptr},
    {"ROUND(1.005, 2)", "1.01"},
    {"ROUND(2.5)", "3"},
    {"ROUND(-2.5)", "-3"},
    {"ROUND(1234.5678, -2)", "1200"},
    {"TRUNC(1.999, 2)", "1.99"},
    {"TRUNC(-1.5)", "-1"},
    {"5/2", "2.5"},
    {"6/3", "2"},
    {"MOD(7, 0)", "7"},
    {"MOD(-7, 3)", "-1"},
    {"FLOOR(-1.5)", "-2"},
    {"CEIL(1.2)", "2"},
    {"SIGN(-4)", "-1"},
    {"GREATEST(1, 5, 3)", "5"},
    {"LEAST('b', 'a')", "a"},
    {"GREATEST(1, NULL)", nullptr},
    {"TO_NUMBER('12,5')", "12.5"},
    {"TO_NUMBER(SUBSTR('0042', 1, 50))", "42"},
    {"TO_CHAR(0, 'FM9999990D0000')", "0,0000"},
    {"TO_CHAR(1234.5, 'FM9G999G990D00')", "1.234,50"},
    {"TO_CHAR(5, '09')", " 05"},
    {"TO_CHAR(-5, '09')", "-05"},
    {"TO_CHAR(123, '09')", "###"},
    {"TO_CHAR(2.5)", "2,5"},
    {"TO_CHAR(42)", "42"},
    {"TO_CHAR(-0.5)", "-,5"},
    {"TO_CHAR(TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY HH24:mi:ss')", "05/03/2024 14:07:09"},
    {"TO_CHAR(TO_DATE('05032024', 'DDMMYYYY'), 'YYYYMMDD')", "20240305"},
    {"TO_CHAR(TO_DATE('05/03/2024', 'DD/MM/YYYY'), 'D')", "3"}, // a Tuesday, Sunday = 1
    {"TO_CHAR(TO_DATE('05/03/2024', 'DD/MM/YYYY'), 'IW')", "10"},
    {"TO_CHAR(TO_DATE('05/03/2024', 'DD/MM/YYYY'), 'MONTH')", "MARÇO    "},
    {"TO_CHAR(TO_DATE('05/03/2024', 'DD/MM/YYYY'), 'FMMonth')", "Março"},
    {"TO_CHAR(TO_DATE('05/03/2024 14:07', 'DD/MM/YYYY HH24:MI'), 'HH24:MI')", "14:07"},
    {"TO_CHAR(TRUNC(TO_DATE('05/03/2024 14:07', 'DD/MM/YYYY HH24:MI')), 'DD/MM/YYYY HH24:MI')", "05/03/2024 00:00"},
    {"TO_CHAR(TRUNC(TO_DATE('05/03/2024', 'DD/MM/YYYY'), 'MM'), 'DD/MM/YYYY')", "01/03/2024"},
    {"TO_CHAR(TO_DATE('31/01/2024', 'DD/MM/YYYY') + 1, 'DD/MM/YYYY')", "01/02/2024"},
    {"TO_DATE('05/03/2024', 'DD/MM/YYYY') - TO_DATE('01/03/2024', 'DD/MM/YYYY')", "4"},
    {"TO_CHAR(ADD_MONTHS(TO_DATE('29/02/2024', 'DD/MM/YYYY'), 1), 'DD/MM/YYYY')", "31/03/2024"},
    {"TO_CHAR(LAST_DAY(TO_DATE('10/02/2023', 'DD/MM/YYYY')), 'DD/MM/YYYY')", "28/02/2023"},
    {"MONTHS_BETWEEN(TO_DATE('15/05/2024', 'DD/MM/YYYY'), TO_DATE('15/02/2024', 'DD/MM/YYYY'))", "3"},
    // Date formats: names in the case written, padding unless FM (which toggles), quoted text kept.
    {"TO_CHAR(TO_DATE('02/03/2024', 'DD/MM/YYYY'), 'fmDay, DD \"de\" fmmonth')", "Sábado, 2 de março    "},
    {"TO_CHAR(TO_DATE('05/03/2024', 'DD/MM/YYYY'), 'DAY|Dy|dy|MON|Mon')", "TERÇA-FEIRA  |Ter|ter|MAR|Mar"},
    {"TO_CHAR(TO_DATE('05/03/2024 00:30', 'DD/MM/YYYY HH24:MI'), 'HH12:MI AM|hh:mi pm|HH24')", "12:30 AM|12:30 am|00"},
    {"TO_CHAR(TO_DATE('05/03/2024 13:05:09', 'DD/MM/YYYY HH24:MI:SS'), 'HH:MI:SS PM')", "01:05:09 PM"},
    {"TO_CHAR(TO_DATE('05/03/2024', 'DD/MM/YYYY'), 'DDD|WW|Q|YYY|YY|Y|RR|RRRR')", "065|10|1|024|24|4|24|2024"},
    {"TO_CHAR(TO_DATE('05/03/0987', 'DD/MM/YYYY'), 'YYYY|FMYYYY|FMDD/MM')", "0987|987|05/03"},
    {"TO_CHAR(TO_DATE('31/12/2024', 'DD/MM/YYYY') + 0.9999999999, 'DD/MM/YYYY HH24:MI:SS')", "01/01/2025 00:00:00"},
    {"TO_CHAR(TO_DATE('05/03/2024', 'DD/MM/YYYY'), 'Ano: YYYY ✓')", "Ano: 2024 ✓"},
    {"TO_CHAR(TO_DATE('05/03/2024', 'DD/MM/YYYY'), '\"YYYY')", "YYYY"},
};

// Numeric edge cases in the table: ROUND(1.005, 2) must give 1.01 although the nearest double lies
// just below 1.005. TRUNC cuts toward zero, so -1.5 gives -1, while FLOOR gives -2. MOD takes the
// sign of its first argument, and a zero divisor returns that argument. SUBSTR treats position 0
// as 1. TO_CHAR(123, '09') gives "###": three digits do not fit two places, and the third column
// is the sign's.
TEST_F(DialectDb, OracleFunctionsGiveOracleResults)
{
    // Date edge cases in the table: ADD_MONTHS moves the last day of a month to the last day of
    // the next, 29/02 to 31/03. A time 0.00000864 seconds short of midnight rounds into the next
    // day, and the year with it. MONTH is padded to nine characters, and a second FM turns the
    // padding back on, hence the blanks after "março".
    for (const auto& c : kTextCases) {
        const Variant v = value(std::string("SELECT ") + c.expression + " FROM DUAL");
        // Empty text counts as NULL in this dialect, which is why TRIM('   ') and LENGTH('')
        // expect nullptr rather than "" or 0.
        if (c.expected == nullptr) EXPECT_TRUE(kw::data::isNull(v)) << c.expression << " gave " << v.toString().toStdString();
        else EXPECT_EQ(v.toString(), QString::fromUtf8(c.expected)) << c.expression;
    }
}

TEST_F(DialectDb, ToCharReadsEachRowsFormat)
{
    // The same statement with a number and two date formats, one per row: no format is kept for
    // the wrong row.
    exec("CREATE TABLE F (N INTEGER, F TEXT, V REAL)");
    // V holds plain numbers, and the format alone decides how they read: 45356 is the day number
    // of 05/03/2024, and .5 adds twelve hours.
    exec("INSERT INTO F VALUES (1, 'DD/MM/YYYY', 45356), (2, 'FM9G990D00', 1234.5), (3, 'YYYY-MM-DD HH24:MI', 45356.5),"
         " (4, 'DD/MM/YYYY', 45357)");
    // LISTAGG gathers the four rows into the one value that value() can return.
    EXPECT_EQ(value("SELECT LISTAGG(TO_CHAR(V, F), '|') WITHIN GROUP (ORDER BY N) FROM F").toString(),
              "05/03/2024|1.234,50|2024-03-05 12:00|06/03/2024");
}

TEST_F(DialectDb, EmptyTextStoresAsNull)
{
    exec("CREATE TABLE T (A TEXT, B TEXT)");
    // The row must still go in: the empty text becomes NULL instead of failing.
    exec("INSERT INTO T (A, B) VALUES ('', 'x')");
    EXPECT_EQ(value("SELECT COUNT(*) FROM T WHERE A IS NULL").toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM T WHERE B = ''").toInt(), 0); // '' is NULL: never equal
}

TEST_F(DialectDb, LikeIsCaseSensitiveAndUnicodeAware)
{
    // SQLite's own LIKE ignores the case of ASCII letters, so this result depends on the dialect's
    // replacement.
    EXPECT_EQ(value("SELECT 'Abc' LIKE 'a%'").toInt(), 0);
    EXPECT_EQ(value("SELECT 'Abc' LIKE 'A%'").toInt(), 1);
    // The underscore stands for one character, not one byte: ç takes two bytes in UTF-8.
    EXPECT_EQ(value("SELECT 'ção' LIKE '_ão'").toInt(), 1);
    EXPECT_EQ(value("SELECT 'JOÃO' LIKE UPPER('%joão%')").toInt(), 1);
    // After the escape sign the percent is an ordinary character, so '50%' matches and '500' does
    // not.
    EXPECT_EQ(value("SELECT '50%' LIKE '50!%' ESCAPE '!'").toInt(), 1);
    EXPECT_EQ(value("SELECT '500' LIKE '50!%' ESCAPE '!'").toInt(), 0);
    // The first "ab" is followed by more than one character, so the match has to go back and let
    // the % swallow "abc" before "ab_" fits "abd".
    EXPECT_EQ(value("SELECT 'abcabd' LIKE '%ab_'").toInt(), 1);
}

TEST_F(DialectDb, UnknownQuotedNameIsAnError)
{
    exec("CREATE TABLE T (CAMPO TEXT)");
    // By default SQLite may read an unknown double-quoted name as a string literal, and a misspelt
    // column would then quietly match nothing.
    EXPECT_NE(errorOf("SELECT * FROM T WHERE \"CAMPOX\" = 'a'"), "");
    EXPECT_EQ(errorOf("SELECT * FROM T WHERE \"CAMPO\" = 'a'"), "");
}

TEST_F(DialectDb, DivisionByZeroAndBadNumbersRaise)
{
    EXPECT_NE(errorOf("SELECT 1 / 0 FROM DUAL").find("ORA-01476"), std::string::npos);
    // C's number parsing would accept "0x10" and "nan", and "1,2,3" has a valid beginning, so the
    // whole text has to be checked by Oracle's rules.
    for (const char* text : {"abc", "0x10", "nan", "1,2,3"})
        EXPECT_NE(errorOf(std::string("SELECT TO_NUMBER('") + text + "') FROM DUAL").find("ORA-01722"), std::string::npos) << text;
    // A NULL divisor is not zero: the result is NULL and no error is raised.
    EXPECT_TRUE(kw::data::isNull(value("SELECT 1 / NULL")));
}

TEST_F(DialectDb, ListAggJoinsInKeyOrder)
{
    exec("CREATE TABLE P (ID INTEGER, NOME TEXT, G INTEGER)");
    exec("INSERT INTO P VALUES (2, 'b', 1), (1, 'a', 1), (3, NULL, 1), (NULL, 'z', 1), (5, 'x', 2)");
    // The row with a NULL name is left out together with its separator. The row with a NULL key
    // comes last when ascending and first when descending.
    EXPECT_EQ(value("SELECT LISTAGG(NOME, '; ') WITHIN GROUP (ORDER BY ID) FROM P WHERE G = 1").toString(), "a; b; z");
    EXPECT_EQ(value("SELECT LISTAGG(NOME, ',') WITHIN GROUP (ORDER BY ID DESC) FROM P WHERE G = 1").toString(), "z,b,a");
    // No rows at all give NULL, not empty text.
    EXPECT_TRUE(kw::data::isNull(value("SELECT LISTAGG(NOME, ',') WITHIN GROUP (ORDER BY ID) FROM P WHERE G = 9")));
}

TEST_F(DialectDb, RownumLimitsRows)
{
    exec("CREATE TABLE T (A INTEGER)");
    exec("INSERT INTO T VALUES (1), (2), (3)");
    // ROWNUM has to work both as a limit in WHERE and as a selected column that counts 1, 2, 3.
    EXPECT_EQ(value("SELECT COUNT(*) FROM (SELECT A FROM T WHERE ROWNUM <= 2)").toInt(), 2);
    EXPECT_EQ(value("SELECT MAX(N) FROM (SELECT ROWNUM N FROM T)").toInt(), 3);
}

TEST_F(DialectDb, MergeAddsOnlyMissingRows)
{
    exec("CREATE TABLE ITEM (ID INTEGER, PEDIDO INTEGER)");
    exec("CREATE TABLE DIST (ID_ITEM INTEGER, LOJA TEXT)");
    exec("INSERT INTO ITEM VALUES (1, 10), (2, 10), (3, 11)");
    exec("INSERT INTO DIST VALUES (1, 'kept')");
    const std::string merge =
        "MERGE INTO KORVO.DIST D USING (SELECT ID FROM ITEM WHERE PEDIDO = 10) I ON (D.ID_ITEM = I.ID)\n"
        "WHEN NOT MATCHED THEN INSERT (ID_ITEM, LOJA) VALUES (I.ID, 'new')";
    exec(merge);
    // The repeated run must add nothing. The first added item 2 only: item 1 already had a row,
    // and item 3 belongs to order 11.
    exec(merge);
    EXPECT_EQ(value("SELECT COUNT(*) FROM DIST").toInt(), 2);
    EXPECT_EQ(value("SELECT LOJA FROM DIST WHERE ID_ITEM = 1").toString(), "kept");
    // This form is refused with a message that names the clause, and is not run as something else.
    EXPECT_NE(errorOf("MERGE INTO DIST D USING ITEM I ON (D.ID_ITEM = I.ID) WHEN MATCHED THEN UPDATE SET LOJA = 'x'")
                  .find("WHEN MATCHED"),
              std::string::npos);
}

TEST_F(DialectDb, NullsSortAsInOracle)
{
    exec("CREATE TABLE T (A INTEGER)");
    exec("INSERT INTO T VALUES (1), (NULL), (2)");
    // Reading the first row shows which value sorts first. SQLite alone treats NULL as the
    // smallest value, which would put it last here and first in the ascending query.
    EXPECT_TRUE(kw::data::isNull(value("SELECT A FROM T ORDER BY A DESC")));
    EXPECT_EQ(value("SELECT A FROM T ORDER BY A").toInt(), 1);
}

} // namespace
