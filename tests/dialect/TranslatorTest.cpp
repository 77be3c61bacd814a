/*
 * Checks the translation from Oracle's dialect to SQLite's as plain text in, plain text out: no
 * database is opened, so names such as KW_DIV or KW_CONCAT are compared but not called. One table
 * of input and expected output drives the rewriting test; the other tests cover input that must be
 * refused with a DatabaseError, the recognition of anonymous blocks and the mangling of routine
 * names. Comparison is exact, so spacing, letter case and comments belong to the expected result.
 */
#include "platform/data/DatabaseError.h"
#include "platform/data/sqlite/OracleTranslator.h"

#include <gtest/gtest.h>

using namespace kw::data::sqlite;

namespace {

// Both texts may be fragments: a lone WHERE or VALUES clause has to translate as well as a whole
// statement.
struct Case {
    const char* oracle;
    const char* sqlite;
};

// A division takes its operands from the left: in a/b/c the finished KW_DIV(a, b) becomes the
// first operand of the next one, a*b/c takes the whole product, and the minus of -b stays with the
// divisor. ROWNUM < 3 admits two rows, hence LIMIT (3) - 1, and the LIMIT goes after ORDER BY
// wherever the filter stood. Oracle ranks NULL above every value and SQLite below, so each sort
// key without its own NULLS clause gets one.
const Case kCases[] = {
    // Schema prefixes: KORVO and SYS objects live in the main database, other schemas stay.
    {"SELECT * FROM KORVO.CONFIG_KORVO", "SELECT * FROM CONFIG_KORVO"},
    {"delete from korvo.clausula_in where chave = 0", "delete from clausula_in where chave = 0"},
    {"SELECT * FROM KORVO_VEN.PEDIDO P", "SELECT * FROM KORVO_VEN.PEDIDO P"},
    {"SELECT x FROM SYS.DBA_JOBS", "SELECT x FROM DBA_JOBS"},
    // Routine calls are mangled, also without arguments and in any case.
    {"SELECT KORVO.PKG_KORVO.GET_EMPRESA FROM DUAL", "SELECT KORVO__PKG_KORVO__GET_EMPRESA()"},
    {"select korvo.pkg_korvo.get_NO_x(1, :A) n from dual", "select KORVO__PKG_KORVO__GET_NO_X(1, :A) n"},
    // DUAL's one row and column stay when every column of it is selected.
    {"SELECT /*PRG #4760*/ * FROM DUAL", "SELECT /*PRG #4760*/ * FROM (SELECT 'X' AS DUMMY)"},
    {"WHERE KORVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1", "WHERE KORVO__PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1"},
    {"SELECT NVL(a, 0) FROM T", "SELECT NVL(a, 0) FROM T"},
    {"INSERT INTO KORVO_VEN.T (A, B) VALUES (1, 2)", "INSERT INTO KORVO_VEN.T (A, B) VALUES (1, 2)"},
    {"INSERT INTO KORVO.T (A) VALUES (1)", "INSERT INTO T (A) VALUES (1)"},
    // Table functions.
    {"SELECT PPL.* FROM TABLE(KORVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:A, 2)) PPL",
     "SELECT PPL.* FROM KORVO_VEN__PKG_TABELA_PRECO__PPL_TABELA_PRECO(:A, 2) PPL"},
    // Pseudo-columns: not when a column of a table, a quoted name, a longer word or a parameter.
    {"WHERE USERNAME = USER", "WHERE USERNAME = KW_USER()"},
    {"WHERE P.USER = :USER AND \"USER\" = 1", "WHERE P.USER = :USER AND \"USER\" = 1"},
    {"select user from dual", "select KW_USER() AS USER"},
    {"select uid codigo_user from dual", "select KW_UID() codigo_user"},
    {"SELECT TRIM(USER), SYSDATE - 1, TRUNC(SYSDATE-2) FROM T",
     "SELECT TRIM(KW_USER()), SYSDATE() - 1, TRUNC(SYSDATE()-2) FROM T"},
    {"VALUES (SYSDATE, USER)", "VALUES (SYSDATE(), KW_USER())"},
    // Sequences.
    {"SELECT KORVO_VEN.SQ_ROMANEIO.NEXTVAL SEQUENCIAL FROM DUAL",
     "SELECT KW_NEXTVAL('KORVO_VEN.SQ_ROMANEIO') SEQUENCIAL"},
    {"VALUES (Korvo_Ven.SQ_Romaneio.nextval, KORVO.SQ_X.CURRVAL, SQ_Y.NEXTVAL)",
     "VALUES (KW_NEXTVAL('KORVO_VEN.SQ_ROMANEIO'), KW_CURRVAL('SQ_X'), KW_NEXTVAL('SQ_Y'))"},
    // Empty text is NULL; literals, comments and quoted names are left alone.
    {"UPDATE T SET A = '' WHERE B = 'x''y' /* a / b || '' */ -- USER / 2\n",
     "UPDATE T SET A = NULL WHERE B = 'x''y' /* a / b || '' */ -- USER / 2\n"},
    {"SELECT /*PRG# 0263*/ A FROM T\n/* Clausula WHERE */\n", "SELECT /*PRG# 0263*/ A FROM T\n/* Clausula WHERE */\n"},
    {"SELECT \"Código\", CPR.\"DEFAULT\" FROM T", "SELECT \"Código\", CPR.\"DEFAULT\" FROM T"},
    // Division with its operands' extent.
    {"SELECT a / b FROM T", "SELECT KW_DIV(a, b) FROM T"},
    {"SELECT a/b/c, a*b/c, x + a / -b FROM T", "SELECT KW_DIV(KW_DIV(a, b), c), KW_DIV(a*b, c), x + KW_DIV(a, -b) FROM T"},
    {"SELECT NVL(P.QTD, 0) / (X.A + 1) * 2", "SELECT KW_DIV(NVL(P.QTD, 0), (X.A + 1)) * 2"},
    {"SELECT CASE WHEN a > 0 THEN 1 END / :P", "SELECT KW_DIV(CASE WHEN a > 0 THEN 1 END, :P)"},
    {"SELECT COUNT(*), T.* FROM T", "SELECT COUNT(*), T.* FROM T"},
    {"SELECT 5/2", "SELECT KW_DIV(5, 2)"},
    // Concatenation treats NULL as empty text.
    {"SELECT '(' || A || ') ' || B FROM T", "SELECT KW_CONCAT('(', A, ') ', B) FROM T"},
    {"SELECT A || B / 2", "SELECT KW_CONCAT(A, KW_DIV(B, 2))"},
    // Oracle null ordering.
    {"SELECT A FROM T ORDER BY A DESC, B", "SELECT A FROM T ORDER BY A DESC NULLS FIRST, B NULLS LAST"},
    {"SELECT A FROM T ORDER BY \"F\" DESC /*x*/\n", "SELECT A FROM T ORDER BY \"F\" DESC NULLS FIRST /*x*/\n"},
    {"SELECT SUM(A) OVER (PARTITION BY B ORDER BY C) FROM T ORDER BY 1 NULLS FIRST",
     "SELECT SUM(A) OVER (PARTITION BY B ORDER BY C NULLS LAST) FROM T ORDER BY 1 NULLS FIRST"},
    {"SELECT x.*, (rownum-1) num_linha FROM (SELECT A FROM T ORDER BY A) x",
     "SELECT x.*, (ROW_NUMBER() OVER ()-1) num_linha FROM (SELECT A FROM T ORDER BY A NULLS LAST) x"},
    // ROWNUM filters become a LIMIT; string aggregation sorts by its key.
    {"SELECT JOB FROM DBA_JOBS WHERE UPPER(WHAT) LIKE '%X%' AND ROWNUM = 1",
     "SELECT JOB FROM DBA_JOBS WHERE UPPER(WHAT) LIKE '%X%' LIMIT 1"},
    {"SELECT A FROM T WHERE ROWNUM <= :N AND B = 1 ORDER BY A;", "SELECT A FROM T WHERE B = 1 ORDER BY A NULLS LAST LIMIT :N;"},
    {"SELECT A FROM T WHERE ROWNUM < 3", "SELECT A FROM T LIMIT (3) - 1"},
    {"SELECT LISTAGG(P.NOME, ', ') WITHIN GROUP (ORDER BY P.ID DESC) FROM P",
     "SELECT KW_LISTAGG(P.NOME, ', ', P.ID, 1) FROM P"},
    // The full TRIM syntax.
    {"SELECT TRIM(LEADING '0' FROM A), TRIM(' ' FROM B), TRIM(C) FROM T",
     "SELECT LTRIM( A, '0' ), TRIM( B, ' ' ), TRIM(C) FROM T"},
    // Roles.
    {"SET ROLE R_KORVO IDENTIFIED BY segredo", "SELECT KW_SET_ROLE('R_KORVO', 'segredo')"},
    // Untouched.
    {"SELECT a - b, c * d, :1 FROM T WHERE E BETWEEN :DATA AND  :DATA_FINAL",
     "SELECT a - b, c * d, :1 FROM T WHERE E BETWEEN :DATA AND  :DATA_FINAL"},
};

TEST(OracleTranslator, RewritesTheDialectAndKeepsTheRest)
{
    // EXPECT lets the remaining cases run after a mismatch; the input is added to the message
    // because the loop gives no other hint of which case failed.
    for (const auto& c : kCases) EXPECT_EQ(translateOracle(c.oracle), c.sqlite) << c.oracle;
}

// SQLite has no (+) operator, so the statement has to be rejected by the translator itself.
TEST(OracleTranslator, RefusesTheOldOuterJoinOperator)
{
    // A try block takes the place of EXPECT_THROW because the text of the exception is checked
    // too.
    try {
        translateOracle("SELECT * FROM A, B WHERE A.X = B.X (+)");
        // FAIL leaves the test function by returning, so the handler below does not see it.
        FAIL() << "no error";
    } catch (const kw::data::DatabaseError& e) {
        // The message must name the operator, so that whoever reads it can find the spot in the
        // statement.
        EXPECT_NE(std::string(e.what()).find("(+)"), std::string::npos);
    }
}

// Covers both directions: a call still open at the end of the text, and a closing parenthesis that
// nothing opened.
TEST(OracleTranslator, RefusesUnbalancedParentheses)
{
    EXPECT_THROW(translateOracle("SELECT NVL(A, 0 FROM T"), kw::data::DatabaseError);
    EXPECT_THROW(translateOracle("SELECT A) FROM T"), kw::data::DatabaseError);
}

TEST(OracleTranslator, RecognisesBlocksAndMangles)
{
    // Blanks and a comment before the first keyword are skipped, and the keyword counts in either
    // letter case.
    EXPECT_TRUE(isAnonymousBlock("  /*x*/ BEGIN NULL; END;"));
    EXPECT_TRUE(isAnonymousBlock("declare v number; begin null; end;"));
    // A keyword inside a string literal does not make a block.
    EXPECT_FALSE(isAnonymousBlock("SELECT 'BEGIN' FROM T"));
    // BEGIN alone and BEGIN IMMEDIATE TRANSACTION start a transaction in SQLite. Taken for blocks,
    // they would go to the block runner instead of the database.
    EXPECT_FALSE(isAnonymousBlock("BEGIN"));
    EXPECT_FALSE(isAnonymousBlock("BEGIN IMMEDIATE TRANSACTION"));
    // Dots become double underscores and letters upper case, the same form that translated calls
    // carry in kCases.
    EXPECT_EQ(mangledRoutineName("korvo.pkg_korvo.Get_Empresa"), "KORVO__PKG_KORVO__GET_EMPRESA");
}

} // namespace
