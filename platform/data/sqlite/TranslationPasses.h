#pragma once
// The passes of the Oracle-dialect translator that work on a statement level's pieces once each
// operand (primary expression) has been rewritten: operators whose SQLite meaning differs, Oracle's
// null ordering and ROWNUM filters.
#include "platform/common/Namespace.h"

#include <string>
#include <string_view>
#include <vector>

KW_NS_BEGIN
namespace data::sqlite {

// One piece of the rewritten text: blanks and comments, an operand (a primary expression already
// rewritten), a keyword or an operator symbol.
struct SqlPiece {
    enum Kind { Trivia, Primary, Keyword, Operator } kind;
    std::string text;
    std::string word; // upper-cased keyword or the operator symbol
};

// Unary minus and plus join the operand that follows them.
void foldUnaryMinus(std::vector<SqlPiece>& items);
// op "/": "a / b" (with "*", left to right) becomes KW_DIV(a, b); op "||": "a || b || c" becomes KW_CONCAT(a, b, c).
void foldBinary(std::vector<SqlPiece>& items, std::string_view op);
// Oracle sorts nulls last ascending and first descending; SQLite does the opposite unless told.
void addOracleNullOrdering(std::vector<SqlPiece>& items);
// "WHERE ROWNUM = 1", "AND ROWNUM <= n", "AND ROWNUM < n" become a LIMIT of the statement.
void rownumFilterToLimit(std::vector<SqlPiece>& items);

} // namespace data::sqlite
KW_NS_END

