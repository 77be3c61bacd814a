#pragma once
// Parses an anonymous block of the ERP's dialect (see BlockRunner.h for the subset) into a tree of
// statements that refer to token ranges of the block text.
#include "platform/data/sqlite/SqlTokenizer.h"

#include <memory>
#include <string>
#include <vector>

KW_NS_BEGIN
namespace data::sqlite {

struct TokenRange {
    size_t begin = 0;
    size_t end = 0; // one past the last token
};

struct BlockStatement;
using StatementList = std::vector<BlockStatement>;

struct Declaration {
    std::string name;          // upper-cased
    TokenRange initial;        // a variable's initial value (empty: NULL), or a cursor's query
    bool cursor = false;       // CURSOR name IS query;
};

struct ExceptionHandler {
    std::vector<std::string> names; // upper-cased: OTHERS, NO_DATA_FOUND, ...
    StatementList body;
};

struct Branch {
    TokenRange condition;
    StatementList body;
};

struct BlockStatement {
    enum Kind { Sql, SelectInto, Assign, Call, If, ForLoop, Block, Commit, Rollback, Null, Raise, RaiseApplicationError } kind;
    TokenRange range;                 // Sql, Call: the statement; Assign: the expression; RaiseApplicationError: the arguments
    std::vector<TokenRange> targets;  // SelectInto: INTO targets; Assign: the target
    TokenRange query;                 // SelectInto: SELECT part; ForLoop: the cursor query (without parentheses)
    TokenRange from;                  // SelectInto: FROM ... to the end
    std::string name;                 // ForLoop: the record name (upper-cased)
    std::string cursor;               // ForLoop over a declared cursor: its name (upper-cased), else empty
    std::vector<Branch> branches;     // If: IF/ELSIF branches; ForLoop: one branch holding the body
    StatementList elseBody;           // If: ELSE
    std::vector<Declaration> declarations; // Block
    StatementList body;               // Block
    std::vector<ExceptionHandler> handlers; // Block
};

// Parses the whole text; throws DatabaseError naming what is not understood.
BlockStatement parseAnonymousBlock(const std::vector<SqlToken>& tokens);

} // namespace data::sqlite
KW_NS_END
