#pragma once
// Runs SQL written in the ERP's Oracle dialect on SQLite. The translation is purely textual and
// knows no catalog; the Oracle semantics that text rewriting cannot give come from functions that
// installBuiltins() puts on every connection.
//
// Rewrites (outside string literals and comments; comments and program tags are kept):
//  - "KORVO." and "SYS." schema prefixes of tables, views and sequences are dropped (those objects
//    live in the main database); other schemas are attached databases and stay as written.
//  - A routine call "A.B.C(...)", "A.B(...)" and a parameterless "SCHEMA.PKG_X.FUNC" become the
//    installed function "A__B__C" (dots turned into double underscores); SYSDATE, USER and UID become
//    SYSDATE(), KW_USER() and KW_UID(); "seq.NEXTVAL"/"seq.CURRVAL" become KW_NEXTVAL('SEQ')/KW_CURRVAL.
//  - "TABLE(A.B.C(args))" in a FROM clause becomes the table-valued function A__B__C(args).
//  - "FROM DUAL" is dropped; '' becomes NULL; "a / b" becomes KW_DIV(a, b) (exact division, raises
//    on zero); "SET ROLE r IDENTIFIED BY p" becomes a call of the installed "KW_SET_ROLE".
//  - "a || b || c" becomes KW_CONCAT(a, b, c): NULL counts as empty text, numbers read as Oracle
//    writes them ("2,5"), an empty result is NULL.
//  - Every ORDER BY key gets Oracle's null placement (NULLS LAST ascending, NULLS FIRST descending)
//    unless it names one; ROWNUM becomes ROW_NUMBER() OVER (), and a "WHERE/AND ROWNUM = 1",
//    "ROWNUM <= n" or "ROWNUM < n" filter becomes a LIMIT of the statement.
//  - "LISTAGG(v, sep) WITHIN GROUP (ORDER BY key [DESC])" becomes the aggregate KW_LISTAGG;
//    "TRIM(LEADING|TRAILING|BOTH c FROM s)" becomes LTRIM/RTRIM/TRIM(s, c).
//  - "MERGE INTO t USING s ON (c) WHEN NOT MATCHED THEN INSERT ..." becomes INSERT ... SELECT ...
//    WHERE NOT EXISTS; a MERGE with WHEN MATCHED, the "(+)" join operator and unbalanced
//    parentheses raise DatabaseError.
//  - Sequences are named to KW_NEXTVAL/KW_CURRVAL upper-cased, with KORVO./SYS. dropped:
//    "Korvo_Ven.SQ_X.nextval" -> KW_NEXTVAL('KORVO_VEN.SQ_X'), "KORVO.SQ_Y.NEXTVAL" -> KW_NEXTVAL('SQ_Y').
//  - A pseudo-column that is a whole select-list item keeps its name: "SELECT USER" -> KW_USER() AS USER.
//  - Named parameters (":NAME", ":1") pass through unchanged (SQLite binds them by name; a name
//    used several times is one parameter).
// Anonymous blocks ("BEGIN ... END;") are not translated as one statement: BlockRunner executes them.
#include "platform/common/Namespace.h"

#include <string>
#include <string_view>

struct sqlite3;

KW_NS_BEGIN
namespace data::sqlite {

std::string translateOracle(std::string_view oracleSql);

// "KORVO.PKG_KORVO.GET_EMPRESA" -> "KORVO__PKG_KORVO__GET_EMPRESA" (upper-cased).
std::string mangledRoutineName(std::string_view qualifiedName);

// True when the text (after leading blanks and comments) is an anonymous block: BEGIN or DECLARE.
bool isAnonymousBlock(std::string_view sql);

// Oracle's built-in functions and the connection settings the dialect needs: NVL, NVL2, DECODE,
// TRUNC, ROUND (half away from zero), TO_CHAR, TO_DATE, TO_NUMBER, ADD_MONTHS, LAST_DAY, SUBSTR,
// INSTR, LPAD, RPAD, UPPER/LOWER folding accented letters, case-sensitive LIKE, KW_DIV, GREATEST,
// LEAST, ... Also switches off double-quoted string literals so that an unknown "NAME" is an error.
void installBuiltins(sqlite3* db);

} // namespace data::sqlite
KW_NS_END
