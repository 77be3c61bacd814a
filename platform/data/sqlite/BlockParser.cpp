/*
 * Turns the tokens of an anonymous block into a statement tree by recursive descent. The methods
 * share one position, passed by reference: each starts at its construct and leaves the position
 * just after what it consumed, while lookahead helpers take it by value. Compound statements
 * (blocks, IF, FOR) recurse through parseStatements; the others are cut at their semicolon and
 * sorted by their first tokens. SQL and expressions are not analysed, only recorded as token
 * ranges for whoever runs the tree. Anything outside the accepted grammar throws with the text
 * near the failure.
 */
#include "platform/data/sqlite/BlockParser.h"

#include "platform/data/DatabaseError.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

KW_NS_BEGIN
namespace data::sqlite {

namespace {

// Names are stored in upper case so that later lookups ignore case. The unsigned char cast matters
// because toupper is undefined for negative values.
std::string upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

class Parser {
public:
    explicit Parser(const std::vector<SqlToken>& tokens) : t_(tokens) {}

    BlockStatement parseAll()
    {
        size_t i = next(0);
        BlockStatement block = parseBlock(i);
        i = next(i);
        // A closing "/" line, as scripts put after a block, is accepted once; after it the text
        // must end.
        if (i < t_.size() && t_[i].isSymbol("/")) i = next(i + 1);
        if (i < t_.size()) fail(i, "text after the end of the block");
        return block;
    }

private:
    const std::vector<SqlToken>& t_;

    size_t next(size_t i) const { return skipTrivia(t_, i); }

    [[noreturn]] void fail(size_t i, const std::string& what) const
    {
        const std::string near = i < t_.size() ? std::string(t_[i].text) : std::string("end of text");
        throw DatabaseError("PL/SQL block not understood: " + what + " near \"" + near + "\"");
    }

    // Moves i past the word on success; a mismatch throws, so callers need no check of their own.
    void expectWord(size_t& i, std::string_view word)
    {
        i = next(i);
        if (i >= t_.size() || !t_[i].isWord(word)) fail(i, "expected " + std::string(word));
        ++i;
    }

    void expectSemicolon(size_t& i)
    {
        i = next(i);
        if (i >= t_.size() || !t_[i].isSymbol(";")) fail(i, "expected ;");
        ++i;
    }

    // Pure lookahead: the caller's position stays where it is, and the end of the text counts as
    // no match.
    bool atWord(size_t i, std::initializer_list<std::string_view> words) const
    {
        i = next(i);
        if (i >= t_.size()) return false;
        return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return t_[i].isWord(w); });
    }

    // The ";" ending a simple statement that starts at i (outside parentheses).
    size_t statementEnd(size_t i) const
    {
        // Jumping to the matching parenthesis keeps anything inside it from ending the statement.
        // Without a semicolon the result is the token count, which callers must check before using
        // it as an index.
        for (; i < t_.size(); ++i) {
            if (t_[i].isSymbol("(")) i = matchingParen(t_, i);
            else if (t_[i].isSymbol(";")) return i;
        }
        return t_.size();
    }

    // The first top-level word of `word` in [b, e), skipping CASE ... END and parentheses.
    size_t findWord(size_t b, size_t e, std::string_view word) const
    {
        // A CASE expression has its own THEN. In IF CASE WHEN A THEN 1 END = 1 THEN, the first
        // THEN is met at depth 1 and passed over, and the second, at depth 0, is returned. A word
        // that is not found gives e.
        int caseDepth = 0;
        for (size_t i = b; i < e; ++i) {
            if (t_[i].isSymbol("(")) { i = matchingParen(t_, i); continue; }
            if (t_[i].isWord("CASE")) ++caseDepth;
            else if (t_[i].isWord("END") && caseDepth > 0) --caseDepth;
            else if (caseDepth == 0 && t_[i].isWord(word)) return i;
        }
        return e;
    }

    // Serves the outermost block and nested ones alike, and consumes the semicolon after END.
    BlockStatement parseBlock(size_t& i)
    {
        BlockStatement block;
        block.kind = BlockStatement::Block;
        i = next(i);
        if (i < t_.size() && t_[i].isWord("DECLARE")) {
            ++i;
            while (!atWord(i, {"BEGIN"})) {
                // parseDeclaration reads the token at i without a bounds check, so a text that
                // ends before BEGIN has to be stopped here.
                if (next(i) >= t_.size()) fail(i, "expected BEGIN");
                block.declarations.push_back(parseDeclaration(i));
            }
        }
        expectWord(i, "BEGIN");
        block.body = parseStatements(i, {"EXCEPTION", "END"});
        if (atWord(i, {"EXCEPTION"})) {
            i = next(i) + 1;
            while (atWord(i, {"WHEN"})) block.handlers.push_back(parseHandler(i));
        }
        expectWord(i, "END");
        i = next(i);
        // The label after END is skipped without being compared with anything.
        if (i < t_.size() && t_[i].kind == TokenKind::Word) ++i; // END label;
        expectSemicolon(i);
        return block;
    }

    // The type between the name and the initial value is passed over and not kept: N NUMBER := 5;
    // yields the name N and the range after ":=". Without ":=" or DEFAULT the range stays empty.
    Declaration parseDeclaration(size_t& i)
    {
        i = next(i);
        const size_t end = statementEnd(i);
        if (t_[i].isWord("CURSOR")) return parseCursor(i, end);
        if (t_[i].kind != TokenKind::Word || atWord(i, {"TYPE", "PRAGMA", "FUNCTION", "PROCEDURE"}))
            fail(i, "unsupported declaration");
        Declaration d{upper(t_[i].text), {}};
        for (size_t k = i + 1; k < end; ++k) {
            if (t_[k].isSymbol(":=") || t_[k].isWord("DEFAULT")) {
                d.initial = {k + 1, end};
                break;
            }
        }
        i = end + 1;
        return d;
    }

    // CURSOR name IS query;  (cursors with parameters are not part of the subset)
    Declaration parseCursor(size_t& i, size_t end)
    {
        const size_t name = next(i + 1);
        if (name >= end || t_[name].kind != TokenKind::Word) fail(name, "expected a cursor name");
        // expectWord moves this past IS, so the range starts with the cursor's query and stops
        // before the semicolon.
        size_t is = name + 1;
        expectWord(is, "IS");
        Declaration d{upper(t_[name].text), {is, end}, true};
        i = end + 1;
        return d;
    }

    ExceptionHandler parseHandler(size_t& i)
    {
        ExceptionHandler h;
        i = next(i) + 1; // WHEN
        // Collects names joined by OR, so WHEN A OR B THEN gives one handler with two names.
        for (;;) {
            i = next(i);
            if (i >= t_.size() || t_[i].kind != TokenKind::Word) fail(i, "expected an exception name");
            h.names.push_back(upper(t_[i].text));
            ++i;
            if (!atWord(i, {"OR"})) break;
            i = next(i) + 1;
        }
        expectWord(i, "THEN");
        h.body = parseStatements(i, {"WHEN", "END"});
        return h;
    }

    // Stops on the terminating word without consuming it, because the caller decides by that word
    // what follows. When it returns, i is a valid index, as running out of tokens throws.
    StatementList parseStatements(size_t& i, std::initializer_list<std::string_view> terminators)
    {
        StatementList list;
        for (;;) {
            i = next(i);
            if (i >= t_.size()) fail(i, "unexpected end of block");
            // Terminators are tested only where a statement could start, so the WHEN or END of a
            // CASE inside a statement does not close the list.
            if (std::any_of(terminators.begin(), terminators.end(), [&](std::string_view w) { return t_[i].isWord(w); })) break;
            // A lone semicolon is an empty statement and leaves nothing in the tree.
            if (t_[i].isSymbol(";")) { ++i; continue; }
            list.push_back(parseStatement(i));
        }
        return list;
    }

    BlockStatement parseStatement(size_t& i)
    {
        const SqlToken& first = t_[i];
        // These three consume their own END and semicolon, so they must be taken before the search
        // for a simple statement's end, which would stop at the first semicolon in their body.
        if (first.isWord("BEGIN") || first.isWord("DECLARE")) return parseBlock(i);
        if (first.isWord("IF")) return parseIf(i);
        if (first.isWord("FOR")) return parseFor(i);
        BlockStatement s;
        const size_t end = statementEnd(i);
        if (end >= t_.size()) fail(i, "missing ;");
        s.range = {i, end};
        // The token after the first one tells an assignment from a call and shows whether RAISE
        // stands alone.
        const size_t second = next(i + 1);
        if (first.isWord("NULL")) s.kind = BlockStatement::Null;
        else if (first.isWord("COMMIT")) s.kind = BlockStatement::Commit;
        else if (first.isWord("ROLLBACK")) s.kind = BlockStatement::Rollback;
        else if (first.isWord("RAISE")) {
            s.kind = BlockStatement::Raise;
            if (second < end) fail(second, "only a bare RAISE is supported");
        } else if (first.isWord("RAISE_APPLICATION_ERROR")) {
            s.kind = BlockStatement::RaiseApplicationError;
            if (second >= end || !t_[second].isSymbol("(")) fail(second, "expected (");
            // The range holds the arguments without their parentheses, ready to be evaluated as a
            // select list.
            s.range = {second + 1, matchingParen(t_, second)};
        } else if (second < end && t_[second].isSymbol(":=")) {
            // Tested before the word checks below, so a bind parameter can be the target as well
            // as a variable.
            s.kind = BlockStatement::Assign;
            s.targets.push_back({i, i + 1});
            s.range = {second + 1, end};
        } else if (first.isWord("SELECT")) {
            parseSelect(s, i, end);
        } else if (first.isWord("INSERT") || first.isWord("UPDATE") || first.isWord("DELETE") || first.isWord("MERGE")
                   || first.isWord("WITH") || first.isWord("SET")) {
            s.kind = BlockStatement::Sql;
        } else if (first.kind == TokenKind::Word) {
            s.kind = BlockStatement::Call;
        } else {
            fail(i, "unsupported statement");
        }
        // Steps over the semicolon that statementEnd found.
        i = end + 1;
        return s;
    }

    // Splits SELECT A, B INTO X, :Y FROM T into the query SELECT A, B, the targets X and :Y, and
    // the rest from FROM on. Leaving INTO out lets the two SQL parts be joined again later.
    // Without INTO it is plain SQL.
    void parseSelect(BlockStatement& s, size_t b, size_t e) const
    {
        const size_t into = findWord(b, e, "INTO");
        if (into == e) {
            s.kind = BlockStatement::Sql;
            return;
        }
        // When there is no FROM this equals e, so the from range is empty and the last target ends
        // with the statement.
        const size_t from = findWord(into, e, "FROM");
        s.kind = BlockStatement::SelectInto;
        s.query = {b, into};
        s.from = {from, e};
        size_t start = into + 1;
        // The loop includes the position of FROM itself, since no comma follows the last target.
        // Each target is a single token.
        for (size_t k = into + 1; k <= from; ++k) {
            if (k == from || t_[k].isSymbol(",")) {
                const size_t first = next(start);
                if (first >= k) fail(k, "expected an INTO target");
                s.targets.push_back({first, first + 1});
                start = k + 1;
            }
        }
    }

    BlockStatement parseIf(size_t& i)
    {
        BlockStatement s;
        s.kind = BlockStatement::If;
        bool more = true;
        // Each round handles one IF or ELSIF with its condition and body; the word that stopped
        // the body decides whether another round follows.
        while (more) {
            ++i; // IF or ELSIF
            const size_t then = findWord(i, t_.size(), "THEN");
            if (then >= t_.size()) fail(i, "expected THEN");
            Branch b{{i, then}, {}};
            i = then + 1;
            b.body = parseStatements(i, {"ELSIF", "ELSE", "END"});
            s.branches.push_back(std::move(b));
            more = t_[i].isWord("ELSIF");
        }
        if (t_[i].isWord("ELSE")) {
            ++i;
            s.elseBody = parseStatements(i, {"END"});
        }
        expectWord(i, "END");
        expectWord(i, "IF");
        expectSemicolon(i);
        return s;
    }

    // FOR rec IN (SELECT ...) LOOP ... END LOOP;  or  FOR rec IN cursor LOOP ... END LOOP;
    BlockStatement parseFor(size_t& i)
    {
        BlockStatement s;
        s.kind = BlockStatement::ForLoop;
        i = next(i + 1);
        if (i >= t_.size() || t_[i].kind != TokenKind::Word) fail(i, "expected a record name");
        s.name = upper(t_[i].text);
        // The increment steps over the record name before IN is looked for.
        expectWord(++i, "IN");
        i = next(i);
        // LOOP is excluded so that a missing source is reported instead of being taken for a
        // cursor name.
        if (i < t_.size() && t_[i].kind == TokenKind::Word && !t_[i].isWord("LOOP")) {
            s.cursor = upper(t_[i].text);
            ++i;
        } else {
            if (i >= t_.size() || !t_[i].isSymbol("(")) fail(i, "expected FOR record IN (query) or IN cursor");
            const size_t close = matchingParen(t_, i);
            if (close >= t_.size()) fail(i, "unbalanced parentheses");
            s.query = {i + 1, close};
            i = close + 1;
        }
        expectWord(i, "LOOP");
        // The body is kept as a single branch with an empty condition.
        Branch body{{}, parseStatements(i, {"END"})};
        s.branches.push_back(std::move(body));
        expectWord(i, "END");
        expectWord(i, "LOOP");
        expectSemicolon(i);
        return s;
    }
};

} // namespace

// The tree holds indexes and no text, so it can only be read together with the same token vector.
BlockStatement parseAnonymousBlock(const std::vector<SqlToken>& tokens)
{
    return Parser(tokens).parseAll();
}

} // namespace data::sqlite
KW_NS_END
