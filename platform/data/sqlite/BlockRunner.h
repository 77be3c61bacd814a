#pragma once
// Executes an anonymous block of the ERP's dialect on SQLite. The subset understood is what this
// system's own blocks are written in:
//   [DECLARE v TYPE [:= expr]; ...]
//   BEGIN
//     statement; ...            -- DML in the Oracle dialect (translated), or a procedure call
//                               -- "A.B.C(args);" / "A.B.C;" dispatched to an installed procedure
//     IF cond THEN ... [ELSIF cond THEN ...] [ELSE ...] END IF;   -- cond may use SQL%ROWCOUNT,
//                                                                 -- SQL%FOUND, SQL%NOTFOUND
//     FOR rec IN (SELECT ...) LOOP ... rec.COL ... END LOOP;       -- or FOR rec IN c with
//                                                                 -- "CURSOR c IS SELECT ...;" declared
//     v := expr;  SELECT ... INTO v FROM ...;
//     COMMIT;  ROLLBACK;  NULL;  RAISE;  RAISE_APPLICATION_ERROR(n, 'text');
//   [EXCEPTION WHEN OTHERS | NO_DATA_FOUND | TOO_MANY_ROWS | DUP_VAL_ON_INDEX | ZERO_DIVIDE
//              | INVALID_NUMBER | VALUE_ERROR [OR ...] THEN statement; ...]
//   END;
// The block is atomic as one statement: an error that leaves it undoes what it did since it
// started (a savepoint), unless a COMMIT inside it already ended the transaction. COMMIT commits
// the session's whole transaction (what was pending before the block too), as does a procedure that
// called ServerContext::commitAfterCall(). Local variables and loop records are written into the
// inner statements as literals; ":NAME" parameters go through `bind`. Anything outside the subset
// raises DatabaseError naming it.
#include "platform/data/Variant.h"

#include <functional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

KW_NS_BEGIN
namespace data::sqlite {

struct BlockParameters {
    // Binds, by name, every parameter that a prepared inner statement holds.
    std::function<void(sqlite3_stmt*)> bind;
    // Writes a value back into a bound parameter (out arguments of procedures, INTO a bind variable,
    // ":NAME := expr"). The name comes without its colon.
    std::function<void(const std::string& name, const Variant& value)> assign;
};

// Returns the row count of the last DML statement run (SQL%ROWCOUNT). Errors raise DatabaseError.
long long runAnonymousBlock(sqlite3* db, std::string_view block, const BlockParameters& params);

} // namespace data::sqlite
KW_NS_END
