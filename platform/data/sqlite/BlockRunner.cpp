/*
 * Interprets an anonymous block against an open SQLite connection. The text is tokenized and
 * parsed into a tree, then execute walks it; wherever SQL or an expression is met, sqlText writes
 * the current variables into it as literals, and the result is translated and run by SQLite.
 * Scopes, loop records, cursors, the errors being handled and the last row count are state shared
 * by the whole run. A savepoint surrounds the run, so an error that leaves the block undoes its
 * work back to the start or to the last COMMIT or ROLLBACK in it.
 */
#include "platform/data/sqlite/BlockRunner.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/sqlite/BlockParser.h"
#include "platform/data/sqlite/OracleTranslator.h"
#include "platform/data/sqlite/ProcedureOutput.h"
#include "platform/data/sqlite/SqliteValue.h"
#include "platform/data/sqlite/StatementLog.h"

#include <sqlite3.h>

#include <cctype>
#include <map>
#include <optional>

KW_NS_BEGIN
namespace data::sqlite {

namespace {

// Numbers of the matching ORA errors, used as codes when a single-row fetch finds no row or a
// second one.
constexpr int kNoDataFound = 1403;
constexpr int kTooManyRows = 1422;
const char* const kSavepoint = "kw_block";

std::string upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Oracle's predefined exceptions, known by code or, from a server routine, by the message's ORA number.
bool handles(const ExceptionHandler& h, const DatabaseError& e)
{
    // One matching name is enough. Names not listed below match nothing, so such an error passes
    // on to the enclosing block.
    const std::string what = e.what();
    const auto says = [&](const char* ora) { return what.find(ora) != std::string::npos; };
    for (const auto& name : h.names) {
        if (name == "OTHERS") return true;
        if (name == "NO_DATA_FOUND" && (e.code() == kNoDataFound || says("ORA-01403"))) return true;
        if (name == "TOO_MANY_ROWS" && (e.code() == kTooManyRows || says("ORA-01422"))) return true;
        if (name == "DUP_VAL_ON_INDEX"
            && (e.code() == SQLITE_CONSTRAINT_UNIQUE || e.code() == SQLITE_CONSTRAINT_PRIMARYKEY || says("ORA-00001")))
            return true;
        if (name == "ZERO_DIVIDE" && says("ORA-01476")) return true;
        if ((name == "INVALID_NUMBER" || name == "VALUE_ERROR") && says("ORA-01722")) return true;
    }
    return false;
}

class Runner {
public:
    Runner(sqlite3* db, std::string_view text, const BlockParameters& params)
        : db_(db), text_(text), tokens_(tokenizeSql(text_)), params_(params)
    {
    }

    long long run()
    {
        // Parsing comes before the savepoint, so a block that is not understood leaves the
        // database untouched.
        const BlockStatement block = parseAnonymousBlock(tokens_);
        execSql(std::string("SAVEPOINT ") + kSavepoint);
        try {
            execute(block);
        } catch (...) {
            // The error is passed on unchanged after the undo, whatever its type.
            undoBlock();
            throw;
        }
        // Releasing keeps the changes: they join the session's open transaction, or are committed
        // when the savepoint itself started the transaction.
        releaseSavepoint();
        return rowCount_;
    }

private:
    using Row = std::map<std::string, Variant>;

    sqlite3* db_;
    // Must stay declared before tokens_, which is built from it, because members are initialised
    // in declaration order.
    const std::string text_;
    const std::vector<SqlToken> tokens_;
    const BlockParameters& params_;
    // One map per block being executed, the innermost last.
    std::vector<std::map<std::string, Variant>> scopes_;
    std::map<std::string, Row> records_;
    // Maps a cursor name to the tokens of its query; the query runs when a FOR loop names the
    // cursor.
    std::map<std::string, TokenRange> cursors_;
    std::vector<DatabaseError> handling_; // errors being handled, for RAISE
    // Row count behind SQL%ROWCOUNT, SQL%FOUND and SQL%NOTFOUND, and the result of the run.
    long long rowCount_ = 0;

    // ---- transaction ---------------------------------------------------------------------------

    bool inTransaction() const { return !sqlite3_get_autocommit(db_); }

    void execSql(const std::string& sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            // The message is copied before SQLite's buffer is freed.
            const std::string message = err ? err : sqlite3_errmsg(db_);
            sqlite3_free(err);
            throw DatabaseError(message, sqlite3_extended_errcode(db_));
        }
    }

    void releaseSavepoint()
    {
        // SQLite rolls back the whole transaction by itself on some errors; the savepoint is then
        // gone and RELEASE would fail.
        if (inTransaction()) execSql(std::string("RELEASE ") + kSavepoint);
    }

    void undoBlock()
    {
        if (!inTransaction()) return;
        // ROLLBACK TO leaves the savepoint open, hence the RELEASE after it. Errors are ignored
        // here so that the one that caused the undo reaches the caller.
        sqlite3_exec(db_, (std::string("ROLLBACK TO ") + kSavepoint + "; RELEASE " + kSavepoint).c_str(), nullptr, nullptr, nullptr);
    }

    // COMMIT inside the block ends the session's whole transaction, then the block goes on atomically.
    void commit()
    {
        // If the savepoint had started the transaction, this release already commits and the
        // COMMIT below is skipped, as it would fail without a transaction. The new savepoint gives
        // the rest of the block something to undo to.
        releaseSavepoint();
        if (inTransaction()) execSql("COMMIT");
        execSql(std::string("SAVEPOINT ") + kSavepoint);
    }

    void rollback()
    {
        // Ends the whole transaction, including work the session did before the block, and the
        // savepoint with it, so a new one is set.
        if (inTransaction()) execSql("ROLLBACK");
        execSql(std::string("SAVEPOINT ") + kSavepoint);
    }

    // ---- names ----------------------------------------------------------------------------------

    Variant* local(const std::string& upperName)
    {
        // Searching from the innermost scope outwards lets a nested block's variable hide an outer
        // one of the same name.
        for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
            auto found = it->find(upperName);
            if (found != it->end()) return &found->second;
        }
        return nullptr;
    }

    void assignTarget(const TokenRange& target, const Variant& value)
    {
        const SqlToken& t = tokens_[target.begin];
        if (t.kind == TokenKind::Parameter) {
            // The first character is the parameter mark: :TOTAL is reported as TOTAL. Without an
            // assign callback the value is dropped.
            if (params_.assign) params_.assign(std::string(t.text.substr(1)), value);
            return;
        }
        Variant* v = local(upper(t.text));
        if (!v) throw DatabaseError("PLS-00201: identifier '" + upper(t.text) + "' must be declared");
        *v = value;
    }

    bool isSymbolAt(size_t i, std::string_view s) const { return i < tokens_.size() && tokens_[i].isSymbol(s); }

    // The SQL text of a range with locals, record fields and SQL%ROWCOUNT written in as literals.
    std::string sqlText(const TokenRange& r)
    {
        std::string out;
        for (size_t i = r.begin; i < r.end; ++i) {
            const SqlToken& t = tokens_[i];
            // A word next to a dot is part of a qualified name such as T.N, so it is not replaced
            // even when a local N exists.
            const bool dotted = (i > 0 && isSymbolAt(i - 1, ".")) || isSymbolAt(i + 1, ".");
            // SQL%ROWCOUNT arrives as three tokens; with 3 rows changed, SQL%FOUND becomes (3 >
            // 0). Adding 2 to i, plus the loop's own step, passes all three.
            if (t.kind == TokenKind::Word && t.isWord("SQL") && isSymbolAt(i + 1, "%") && i + 2 < r.end) {
                const std::string attr = upper(tokens_[i + 2].text);
                const std::string count = std::to_string(rowCount_);
                if (attr == "ROWCOUNT") out += count;
                else if (attr == "FOUND") out += "(" + count + " > 0)";
                else if (attr == "NOTFOUND") out += "(" + count + " = 0)";
                else throw DatabaseError("PLS-00302: component '" + attr + "' must be declared");
                i += 2;
                continue;
            }
            // R.ID is a field only if R is the record of a running loop and is not itself preceded
            // by a dot.
            if (t.kind == TokenKind::Word && isSymbolAt(i + 1, ".") && i + 2 < r.end && records_.count(upper(t.text))
                && !(i > 0 && isSymbolAt(i - 1, "."))) {
                const Row& row = records_[upper(t.text)];
                const auto field = row.find(upper(tokens_[i + 2].text));
                if (field == row.end()) throw DatabaseError("PLS-00302: component '" + upper(tokens_[i + 2].text) + "' must be declared");
                out += sqlLiteral(field->second);
                i += 2;
                continue;
            }
            if (t.kind == TokenKind::Word && !dotted) {
                if (Variant* v = local(upper(t.text))) {
                    out += sqlLiteral(*v);
                    continue;
                }
            }
            // Everything else is copied as it stands; parameters stay in the text and are bound
            // once the statement is prepared.
            out += t.text;
        }
        return out;
    }

    // ---- statements -----------------------------------------------------------------------------

    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        // Finalizes the statement on every way out, exceptions included; SQLite accepts a null
        // one.
        ~Prepared() { sqlite3_finalize(stmt); }
    };

    // The extended code is needed because handlers tell unique and primary key violations from
    // other constraint errors. The message is read before unwinding finalizes the statement.
    [[noreturn]] void raiseDatabaseError() const { throw DatabaseError(sqlite3_errmsg(db_), sqlite3_extended_errcode(db_)); }

    // Runs Oracle-dialect SQL; returns its rows (column names upper-cased).
    std::vector<Row> query(const std::string& oracleSql, bool countRows)
    {
        // Reads the complete result before returning, so the statement is finished by the time a
        // loop body runs SQL of its own. When two columns share a name, the later one stays in the
        // row.
        const std::string sql = translateOracle(oracleSql);
        Prepared p;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &p.stmt, nullptr) != SQLITE_OK) raiseDatabaseError();
        if (params_.bind && sqlite3_bind_parameter_count(p.stmt) > 0) params_.bind(p.stmt);
        logStatement(p.stmt, StatementSource::Layer);
        std::vector<Row> rows;
        const int columns = sqlite3_column_count(p.stmt);
        int rc;
        while ((rc = sqlite3_step(p.stmt)) == SQLITE_ROW) {
            Row& row = rows.emplace_back();
            for (int c = 0; c < columns; ++c) row[upper(sqlite3_column_name(p.stmt, c))] = variantFromColumn(p.stmt, c);
        }
        if (rc != SQLITE_DONE) raiseDatabaseError();
        // A read-only statement leaves the count of the last change in place.
        if (countRows && !sqlite3_stmt_readonly(p.stmt)) rowCount_ = sqlite3_changes64(db_);
        return rows;
    }

    // The first column of each row, in column order.
    std::vector<Variant> firstRowValues(const std::string& oracleSql)
    {
        // Returns the columns of exactly one row, from left to right. No row throws code 1403 and
        // a second row throws 1422, which is what SELECT INTO needs and what handlers look for.
        const std::string sql = translateOracle(oracleSql);
        Prepared p;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &p.stmt, nullptr) != SQLITE_OK) raiseDatabaseError();
        if (params_.bind && sqlite3_bind_parameter_count(p.stmt) > 0) params_.bind(p.stmt);
        logStatement(p.stmt, StatementSource::Layer);
        std::vector<Variant> values;
        int rc = sqlite3_step(p.stmt);
        if (rc == SQLITE_DONE) throw DatabaseError("ORA-01403: no data found", kNoDataFound);
        if (rc != SQLITE_ROW) raiseDatabaseError();
        for (int c = 0; c < sqlite3_column_count(p.stmt); ++c) values.push_back(variantFromColumn(p.stmt, c));
        // The extra step finds out whether there is a second row and otherwise brings the
        // statement to its end.
        rc = sqlite3_step(p.stmt);
        if (rc == SQLITE_ROW) throw DatabaseError("ORA-01422: exact fetch returns more than requested number of rows", kTooManyRows);
        if (rc != SQLITE_DONE) raiseDatabaseError();
        return values;
    }

    // SQLite does the arithmetic: an expression is run as a SELECT without FROM, and its first
    // column is the value.
    Variant evaluate(const TokenRange& expression) { return firstRowValues("SELECT " + sqlText(expression)).at(0); }

    bool isTrue(const TokenRange& condition)
    {
        const Variant v = evaluate(condition);
        // A null condition counts as false, so the IF moves on to its next branch.
        return !isNull(v) && v.toDouble() != 0;
    }

    void executeList(const StatementList& list)
    {
        for (const auto& s : list) execute(s);
    }

    void execute(const BlockStatement& s)
    {
        switch (s.kind) {
        case BlockStatement::Block: return executeBlock(s);
        case BlockStatement::Sql: query(sqlText(s.range), true); return;
        case BlockStatement::SelectInto: return selectInto(s);
        // The expression is evaluated before the target changes, so N := N + 1 reads the old N.
        case BlockStatement::Assign: return assignTarget(s.targets.front(), evaluate(s.range));
        case BlockStatement::Call: return call(s.range);
        case BlockStatement::If: return executeIf(s);
        case BlockStatement::ForLoop: return executeFor(s);
        case BlockStatement::Commit: return commit();
        case BlockStatement::Rollback: return rollback();
        case BlockStatement::Null: return;
        case BlockStatement::Raise:
            if (handling_.empty()) throw DatabaseError("PLS-00367: a RAISE statement with no exception name must be inside an exception handler");
            // Throws a copy of the innermost error being handled, so its code and message survive.
            throw handling_.back();
        case BlockStatement::RaiseApplicationError: return raiseApplicationError(s.range);
        }
    }

    void executeBlock(const BlockStatement& b)
    {
        scopes_.emplace_back();
        // Removes the scope on an exception too; otherwise the outer block's names would be looked
        // up behind dead variables.
        struct ScopeGuard {
            std::vector<std::map<std::string, Variant>>& scopes;
            ~ScopeGuard() { scopes.pop_back(); }
        } guard{scopes_};
        // Declarations run in order, so an initial value can use variables declared before it.
        // They stand outside the try below: an error here goes to the enclosing block and not to
        // this block's own handlers.
        for (const auto& d : b.declarations) {
            if (d.cursor) cursors_[d.name] = d.initial;
            else scopes_.back()[d.name] = d.initial.begin < d.initial.end ? evaluate(d.initial) : Variant();
        }
        try {
            // Catching an error does not undo what the body has already changed; only an error
            // that leaves the outermost block does.
            executeList(b.body);
        } catch (const DatabaseError& e) {
            for (const auto& h : b.handlers) {
                // The first handler that matches wins, so the order of the WHEN clauses counts.
                if (!handles(h, e)) continue;
                handling_.push_back(e);
                struct HandlingGuard {
                    std::vector<DatabaseError>& errors;
                    ~HandlingGuard() { errors.pop_back(); }
                } handlingGuard{handling_};
                // An error raised in a handler leaves this block without being offered to its
                // other handlers.
                executeList(h.body);
                return;
            }
            throw;
        }
    }

    void selectInto(const BlockStatement& s)
    {
        // The two parts are joined without the INTO list, which SQLite does not know.
        const std::vector<Variant> values = firstRowValues(sqlText(s.query) + " " + sqlText(s.from));
        // Checked before the first assignment, so a mismatch changes no target.
        if (values.size() != s.targets.size()) throw DatabaseError("ORA-00947: not enough values");
        for (size_t k = 0; k < values.size(); ++k) assignTarget(s.targets[k], values[k]);
        rowCount_ = 1;
    }

    void executeIf(const BlockStatement& s)
    {
        for (const auto& b : s.branches) {
            // Conditions after the first true one are not evaluated.
            if (isTrue(b.condition)) return executeList(b.body);
        }
        executeList(s.elseBody);
    }

    void executeFor(const BlockStatement& s)
    {
        TokenRange source = s.query;
        if (!s.cursor.empty()) {
            const auto c = cursors_.find(s.cursor);
            if (c == cursors_.end()) throw DatabaseError("PLS-00201: identifier '" + s.cursor + "' must be declared");
            // The cursor's text is expanded now, so its query sees the values variables hold when
            // the loop starts, not when the cursor was declared.
            source = c->second;
        }
        // Passing false keeps SQL%ROWCOUNT as the statement before the loop left it.
        const std::vector<Row> rows = query(sqlText(source), false);
        // An enclosing loop may use the same record name, so its row is saved here and put back
        // after this loop.
        const auto previous = records_.find(s.name) != records_.end() ? std::optional<Row>(records_[s.name]) : std::nullopt;
        for (const Row& row : rows) {
            records_[s.name] = row;
            executeList(s.branches.front().body);
        }
        if (previous) records_[s.name] = *previous;
        else records_.erase(s.name);
    }

    // "A.B.C(args);" or "A.B.C;": the installed procedure, its out values written back.
    void call(const TokenRange& r)
    {
        // Advances over pairs of dot and word: for A.B.C it goes from 1 to 3 to 5, relative to the
        // start of the name.
        size_t nameEnd = r.begin + 1;
        while (nameEnd + 1 < r.end && tokens_[nameEnd].isSymbol(".")) nameEnd += 2;
        std::string name;
        for (size_t i = r.begin; i < nameEnd; ++i) name += tokens_[i].text;
        const size_t open = skipTrivia(tokens_, nameEnd);
        std::vector<TokenRange> args;
        std::string argText = "()";
        if (open < r.end) {
            if (!tokens_[open].isSymbol("(")) throw DatabaseError("PL/SQL block not understood near \"" + std::string(tokens_[open].text) + "\"");
            const size_t close = matchingParen(tokens_, open);
            args = splitArguments(open + 1, close);
            argText = "(" + sqlText({open + 1, close}) + ")";
        }
        // The procedure is run as an SQL function in a SELECT, with the current values of locals
        // written into its arguments.
        const Variant result = firstRowValues("SELECT " + mangledRoutineName(name) + argText).at(0);
        // Out values come packed in a byte array; any other result means there is nothing to write
        // back and no commit to make.
        const auto output = result.typeId() == QMetaType::QByteArray ? decodeProcedureOutput(result.toByteArray()) : std::nullopt;
        if (!output) return;
        for (size_t k = 0; k < args.size() && k < output->arguments.size(); ++k) {
            const size_t first = skipTrivia(tokens_, args[k].begin);
            // Only an argument made of one token can receive a value: N can, N + 1 cannot.
            const bool single = first < args[k].end && skipTrivia(tokens_, first + 1) >= args[k].end;
            if (!single) continue;
            const SqlToken& t = tokens_[first];
            if (t.kind == TokenKind::Parameter || (t.kind == TokenKind::Word && local(upper(t.text))))
                assignTarget({first, first + 1}, output->arguments[k]);
        }
        // A commit asked for by the procedure is made here, after its out values are stored.
        if (output->commit) commit();
    }

    std::vector<TokenRange> splitArguments(size_t b, size_t e) const
    {
        std::vector<TokenRange> out;
        size_t start = b;
        for (size_t i = b; i < e; ++i) {
            // Commas inside parentheses belong to a nested call, so F(A, B), C gives two
            // arguments.
            if (tokens_[i].isSymbol("(")) i = matchingParen(tokens_, i);
            else if (tokens_[i].isSymbol(",")) {
                out.push_back({start, i});
                start = i + 1;
            }
        }
        // An empty list gives no arguments, but after a comma the last piece is added even when
        // blank, which keeps positions aligned.
        if (skipTrivia(tokens_, start) < e || !out.empty()) out.push_back({start, e});
        return out;
    }

    void raiseApplicationError(const TokenRange& r)
    {
        const std::vector<Variant> values = firstRowValues("SELECT " + sqlText(r));
        if (values.size() < 2) throw DatabaseError("PLS-00306: wrong number or types of arguments in call to 'RAISE_APPLICATION_ERROR'");
        const long long code = values[0].toLongLong();
        // The sign is dropped and the number padded to five digits for the message: -20001 gives
        // ORA-20001 and 942 gives ORA-00942. The exception's code keeps the sign.
        const std::string number = std::to_string(code < 0 ? -code : code);
        throw DatabaseError("ORA-" + std::string(number.size() < 5 ? 5 - number.size() : 0, '0') + number + ": "
                                + values[1].toString().toStdString(),
                            static_cast<int>(code));
    }
};

} // namespace

// Returns the last row count the block recorded, 0 if there was none; the parameters need to live
// only for the duration of the call.
long long runAnonymousBlock(sqlite3* db, std::string_view block, const BlockParameters& params)
{
    return Runner(db, block, params).run();
}

} // namespace data::sqlite
KW_NS_END
