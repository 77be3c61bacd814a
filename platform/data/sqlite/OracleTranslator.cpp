/*
 * Turns one Oracle statement into SQLite text without consulting a catalog. The text is split into
 * tokens once; SET ROLE and MERGE are tried as whole statements, and anything else becomes a flat
 * list of pieces on which the operator, null-ordering and ROWNUM passes work before the pieces are
 * joined. Parentheses, calls and CASE expressions are translated recursively and enter the list as
 * one finished operand, so a pass sees a single nesting level at a time. The methods that consume
 * tokens return the index of the last one they used, and the loop in collect() steps on from
 * there.
 */
#include "platform/data/sqlite/OracleTranslator.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/sqlite/MergeRewrite.h"
#include "platform/data/sqlite/SqlTokenizer.h"
#include "platform/data/sqlite/TranslationPasses.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

KW_NS_BEGIN
namespace data::sqlite {

namespace {

std::string upper(std::string_view s)
{
    std::string out(s);
    // The lambda takes an unsigned char because std::toupper is undefined for negative values,
    // which bytes of accented letters can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// Words that are syntax, not names: an operand of "/" or "||" never is one of these.
bool isKeyword(std::string_view upperWord)
{
    // The declared size has to equal the number of words: a larger one would leave empty entries
    // that match an empty word. NULL is absent on purpose of its use as an operand. A listed word
    // before "(" is not read as a call, so in "IN (1, 2)" the parenthesis goes to group().
    static constexpr std::array<std::string_view, 92> words = {
        "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "BEGIN", "BETWEEN", "BY", "CASE", "CHECK", "COLLATE",
        "COMMIT", "CONSTRAINT", "CREATE", "CROSS", "CURRENT", "DECLARE", "DEFAULT", "DELETE", "DESC",
        "DISTINCT", "DROP", "ELSE", "ELSIF", "END", "ESCAPE", "EXCEPT", "EXCEPTION", "EXISTS", "FETCH",
        "FIRST", "FOLLOWING", "FOR", "FROM", "FULL", "GROUP", "GROUPS", "HAVING", "IF", "IN", "INDEX",
        "INNER", "INSERT", "INTERSECT", "INTO", "IS", "JOIN", "KEY", "LAST", "LEFT", "LIKE", "LIMIT",
        "LOOP", "MATCHED", "MERGE", "MINUS", "NATURAL", "NOT", "NULLS", "OFFSET", "ON", "ONLY", "OR",
        "ORDER", "OUTER", "OVER", "PARTITION", "PRECEDING", "PRIMARY", "PRIOR", "RAISE", "RANGE",
        "REFERENCES", "RETURN", "RIGHT", "ROLLBACK", "ROWS", "SELECT", "SET", "SOME", "TABLE", "THEN",
        "UNBOUNDED", "UNION", "UNIQUE", "UPDATE", "USING", "VALUES", "VIEW", "WHEN", "WHERE"};
    return std::find(words.begin(), words.end(), upperWord) != words.end();
}

bool isDroppedSchema(std::string_view upperWord) { return upperWord == "KORVO" || upperWord == "SYS"; }

class Translator {
public:
    explicit Translator(std::string_view sql) : tokens_(tokenizeSql(sql)) {}

    std::string run()
    {
        size_t first = skipTrivia(tokens_, 0);
        // This comes before every rewrite because they all look for closing parentheses and count
        // on each "(" having one.
        refuseUnbalancedParentheses();
        if (auto role = setRole(first)) return *role;
        // The INSERT built from a MERGE is still in the Oracle dialect, so it goes through a
        // translator of its own.
        if (auto insert = mergeAsInsert(tokens_)) return translateOracle(*insert);
        return translateRange(0, tokens_.size());
    }

private:
    // The tokens never change after construction, so the indexes handed between the methods stay
    // valid. Ranges are half-open: b is included and e is not.
    const std::vector<SqlToken> tokens_;

    void refuseUnbalancedParentheses() const
    {
        int depth = 0;
        for (const auto& t : tokens_) {
            // Stopping as soon as the depth falls below zero refuses "a) + (b", whose counts are
            // equal but whose order is wrong.
            if (t.isSymbol("(")) ++depth;
            else if (t.isSymbol(")") && --depth < 0) break;
        }
        if (depth != 0) throw DatabaseError("ORA-00907: missing right parenthesis");
    }

    std::string textOf(size_t b, size_t e) const
    {
        std::string out;
        for (size_t i = b; i < e; ++i) out += tokens_[i].text;
        return out;
    }

    // The result never exceeds end, so callers recognise "nothing left in this range" by comparing
    // with it.
    size_t nextSignificant(size_t i, size_t end) const { return std::min(skipTrivia(tokens_, i), end); }

    std::string translateRange(size_t b, size_t e)
    {
        std::vector<SqlPiece> items = collect(b, e);
        // The order of the folds follows operator precedence. The sign goes first so that the
        // right side of "a / -b" is one operand, and "/" goes before "||" so that "a || b / c"
        // becomes KW_CONCAT(a, KW_DIV(b, c)).
        foldUnaryMinus(items);
        foldBinary(items, "/");
        foldBinary(items, "||");
        addOracleNullOrdering(items);
        rownumFilterToLimit(items);
        std::string out;
        for (const auto& it : items) out += it.text;
        return out;
    }

    // "SET ROLE r IDENTIFIED BY p" -> a call of the installed KW_SET_ROLE.
    std::optional<std::string> setRole(size_t i) const
    {
        const size_t n = tokens_.size();
        // The six places are SET, ROLE, the role, IDENTIFIED, BY and the password, with blanks and
        // comments skipped between them. A statement with fewer tokens cannot have this form.
        std::array<size_t, 6> at{};
        for (size_t k = 0; k < at.size(); ++k) {
            at[k] = nextSignificant(k == 0 ? i : at[k - 1] + 1, n);
            if (at[k] >= n) return std::nullopt;
        }
        if (!tokens_[at[0]].isWord("SET") || !tokens_[at[1]].isWord("ROLE") || !tokens_[at[3]].isWord("IDENTIFIED")
            || !tokens_[at[4]].isWord("BY"))
            return std::nullopt;
        auto literal = [](const SqlToken& t, bool upperCase) {
            std::string v(t.text);
            if (t.kind == TokenKind::QuotedName || t.kind == TokenKind::String) {
                v = v.substr(1, v.size() - 2);
            } else if (upperCase) {
                // An unquoted role name is folded to upper case, as Oracle folds names; the
                // password is passed with upperCase false and keeps its case.
                v = upper(v);
            }
            std::string quoted = "'";
            for (char c : v) quoted += c == '\'' ? std::string("''") : std::string(1, c);
            return quoted + "'";
        };
        // What stands before SET and after the password is kept, such as a leading comment or a
        // closing semicolon.
        return textOf(0, i) + "SELECT KW_SET_ROLE(" + literal(tokens_[at[2]], true) + ", "
            + literal(tokens_[at[5]], false) + ")" + textOf(at[5] + 1, n);
    }

    std::vector<SqlPiece> collect(size_t b, size_t e)
    {
        std::vector<SqlPiece> items;
        // The flag belongs to this range only: a subquery in parentheses is collected by its own
        // call and starts with false, so it cannot disturb the outer select list.
        bool inSelectList = false;
        for (size_t i = b; i < e; ++i) {
            const SqlToken& t = tokens_[i];
            switch (t.kind) {
            case TokenKind::Space:
            case TokenKind::Comment: items.push_back({SqlPiece::Trivia, std::string(t.text), {}}); break;
            case TokenKind::String:
                // Oracle treats the empty string as NULL. The comparison is with the whole token,
                // so the doubled quote inside 'it''s' is not affected.
                items.push_back({SqlPiece::Primary, t.text == "''" ? "NULL" : std::string(t.text), {}});
                break;
            case TokenKind::Number:
            case TokenKind::Parameter: items.push_back({SqlPiece::Primary, std::string(t.text), {}}); break;
            case TokenKind::Symbol:
                if (t.isSymbol("(")) {
                    i = group(i, e, items);
                } else {
                    // An operator carries its text in word as well, which lets isWholeSelectItem()
                    // recognise a comma.
                    items.push_back({SqlPiece::Operator, std::string(t.text), std::string(t.text)});
                }
                break;
            case TokenKind::QuotedName:
            case TokenKind::Word: i = word(i, e, items, inSelectList); break;
            }
        }
        return items;
    }

    // A parenthesised group, translated on its own; "(+)" is refused.
    size_t group(size_t open, size_t e, std::vector<SqlPiece>& items)
    {
        const size_t close = std::min(matchingParen(tokens_, open), e);
        refuseOuterJoinMark(open, close);
        // The content is translated as a range of its own, so a subquery gets its own null
        // ordering and LIMIT. The closing parenthesis is added only if it lies inside the range.
        std::string text = "(" + translateRange(open + 1, close) + (close < e ? ")" : "");
        items.push_back({SqlPiece::Primary, std::move(text), {}});
        return close;
    }

    void refuseOuterJoinMark(size_t open, size_t close) const
    {
        const size_t inner = nextSignificant(open + 1, close);
        // Only a lone plus sign is refused, with or without blanks around it; "(+5)" has something
        // after the sign and passes.
        if (inner < close && tokens_[inner].isSymbol("+") && nextSignificant(inner + 1, close) == close)
            throw DatabaseError("The Oracle outer-join operator \"(+)\" is not supported: write the join as LEFT JOIN");
    }

    size_t chainEnd(size_t i, size_t e) const
    {
        // The result is one past the last part: "A.B.C" is five tokens, so a chain starting at i
        // ends at i + 5. No blanks are skipped here, a final "*" as in "T.*" is included, and a
        // dot with no name after it stays outside.
        size_t j = i + 1;
        while (j + 1 < e && tokens_[j].isSymbol(".")
               && (tokens_[j + 1].kind == TokenKind::Word || tokens_[j + 1].kind == TokenKind::QuotedName
                   || tokens_[j + 1].isSymbol("*")))
            j += 2;
        return j;
    }

    // The pointer refers into the vector and must not be used after a piece has been added or
    // removed.
    const SqlPiece* lastSignificant(const std::vector<SqlPiece>& items) const
    {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->kind != SqlPiece::Trivia) return &*it;
        return nullptr;
    }

    size_t word(size_t i, size_t e, std::vector<SqlPiece>& items, bool& inSelectList)
    {
        const size_t end = chainEnd(i, e);
        std::vector<size_t> parts;
        // Names and dots alternate, so every second token is a part of the name.
        for (size_t k = i; k < end; k += 2) parts.push_back(k);
        const size_t next = nextSignificant(end, e);
        const bool callFollows = next < e && tokens_[next].isSymbol("(");
        // In "T.COL (+)" the mark looks like the argument list of a call and would never pass
        // through group(), so it has to be refused here too.
        if (callFollows) refuseOuterJoinMark(next, std::min(matchingParen(tokens_, next), e));
        const bool quoted = tokens_[i].kind == TokenKind::QuotedName;
        const std::string head = upper(tokens_[i].text);

        if (parts.size() == 1 && !quoted) return singleWord(i, e, head, callFollows, next, items, inSelectList);

        const std::string last = upper(tokens_[parts.back()].text);
        if (parts.size() >= 2 && (last == "NEXTVAL" || last == "CURRVAL")) {
            // The schema is dropped only if a sequence name is still left after it. The copied
            // text stops at parts.back() - 1, the dot before NEXTVAL or CURRVAL.
            const size_t from = isDroppedSchema(head) && parts.size() > 2 ? parts[1] : i;
            items.push_back({SqlPiece::Primary, "KW_" + last + "('" + upper(textOf(from, parts.back() - 1)) + "')", {}});
            return end - 1;
        }
        // After these words a parenthesis opens a column list. Without this test "INSERT INTO S.T
        // (A, B)" would turn the table into a call of S__T.
        const SqlPiece* prev = lastSignificant(items);
        const bool namesTable = prev && prev->kind == SqlPiece::Keyword
            && (prev->word == "INTO" || prev->word == "TABLE" || prev->word == "REFERENCES" || prev->word == "UPDATE");
        if (parts.size() >= 2 && callFollows && !namesTable && !quoted) {
            const size_t close = std::min(matchingParen(tokens_, next), e);
            items.push_back({SqlPiece::Primary,
                mangledRoutineName(textOf(i, end)) + textOf(end, next) + "(" + translateRange(next + 1, close) + ")", {}});
            return close;
        }
        // Without parentheses a routine looks just like schema.table.column, so only three parts
        // with a middle one beginning with PKG_ count as a call: "S.PKG_X.F" becomes
        // "S__PKG_X__F()".
        if (parts.size() == 3 && !quoted && upper(tokens_[parts[1]].text).starts_with("PKG_")) {
            items.push_back({SqlPiece::Primary, mangledRoutineName(textOf(i, end)) + "()", {}});
            return end - 1;
        }
        if (parts.size() >= 2 && !quoted && isDroppedSchema(head)) {
            // A qualified DUAL goes the same way as a plain one. If no FROM stands directly before
            // it, only the schema is removed.
            if (isDual(parts[1], end) && dropDual(items)) return end - 1;
            items.push_back({SqlPiece::Primary, textOf(parts[1], end), {}});
            return end - 1;
        }
        items.push_back({SqlPiece::Primary, textOf(i, end), {}});
        return end - 1;
    }

    bool isDual(size_t k, size_t end) const { return k + 1 == end && tokens_[k].isWord("DUAL"); }

    // The select list before FROM (walking back) is a lone "*" right after SELECT.
    static bool selectsAllColumns(std::vector<SqlPiece>::reverse_iterator it, std::vector<SqlPiece>::reverse_iterator end)
    {
        auto significant = [&end](auto at) {
            while (at != end && at->kind == SqlPiece::Trivia) ++at;
            return at;
        };
        // The walk starts at the piece before FROM and needs "*" and then SELECT. COUNT(*) is a
        // single piece with another text, so it does not count as a lone star.
        it = significant(it);
        if (it == end || it->text != "*") return false;
        it = significant(std::next(it));
        return it != end && it->kind == SqlPiece::Keyword && it->word == "SELECT";
    }

    // "FROM DUAL": the FROM already collected is taken back with the blanks before DUAL.
    bool dropDual(std::vector<SqlPiece>& items) const
    {
        auto it = items.rbegin();
        while (it != items.rend() && it->kind == SqlPiece::Trivia) ++it;
        // In "FROM A, DUAL" the piece before DUAL is a comma, so nothing is removed and the caller
        // keeps DUAL as a name. The list is untouched whenever false is returned.
        if (it == items.rend() || it->kind != SqlPiece::Keyword || it->word != "FROM") return false;
        if (selectsAllColumns(std::next(it), items.rend())) {
            // "SELECT * FROM DUAL" needs a row with DUAL's one column.
            items.push_back({SqlPiece::Primary, "(SELECT 'X' AS DUMMY)", {}});
            return true;
        }
        // it.base() points one past FROM, so std::prev gives FROM itself, and the erase takes it
        // together with the blanks that follow it.
        items.erase(std::prev(it.base()), items.end());
        // Only plain spaces and tabs before FROM are removed. A newline stays, because it may be
        // what ends a "--" comment.
        while (!items.empty() && items.back().kind == SqlPiece::Trivia && items.back().text.find_first_not_of(" \t") == std::string::npos)
            items.pop_back();
        return true;
    }

    size_t singleWord(size_t i, size_t e, const std::string& w, bool callFollows, size_t next, std::vector<SqlPiece>& items,
                      bool& inSelectList)
    {
        if (w == "CASE") {
            const size_t end = caseEnd(i, e);
            // The translation starts after CASE, since starting at i would come back here without
            // end. The whole expression becomes one operand, so it can stand on either side of "/"
            // or "||".
            items.push_back({SqlPiece::Primary, std::string(tokens_[i].text) + translateRange(i + 1, end)
                    + (end < e ? std::string(tokens_[end].text) : std::string()), {}});
            return end;
        }
        if (w == "TABLE" && callFollows) {
            const size_t close = std::min(matchingParen(tokens_, next), e);
            // Only the content of TABLE(...) is kept, because SQLite calls a table-valued function
            // directly in FROM.
            items.push_back({SqlPiece::Primary, translateRange(next + 1, close), {}});
            return close;
        }
        if (w == "DUAL" && dropDual(items)) return i;
        if (isKeyword(w)) {
            // The flag decides whether a pseudo-column may get an alias, which is valid only in a
            // select list. WHERE ends the list as well, for a query whose FROM DUAL has been
            // dropped.
            if (w == "SELECT") inSelectList = true;
            else if (w == "FROM" || w == "INTO" || w == "WHERE") inSelectList = false;
            // The text keeps the spelling of the source, while word holds the upper-case form that
            // later comparisons use.
            items.push_back({SqlPiece::Keyword, std::string(tokens_[i].text), w});
            return i;
        }
        if (callFollows && w == "LISTAGG") return listagg(next, e, items);
        if (callFollows && w == "TRIM") {
            // Zero can mean "not that form" because a real closing parenthesis always comes after
            // the word TRIM and so has a higher index.
            if (const size_t close = trimFrom(next, e, items)) return close;
        }
        if (callFollows) {
            const size_t close = std::min(matchingParen(tokens_, next), e);
            // The arguments are translated as their own range; the name and any blanks before the
            // parenthesis stay as written.
            items.push_back({SqlPiece::Primary, textOf(i, next) + "(" + translateRange(next + 1, close) + ")", {}});
            return close;
        }
        static const std::array<std::pair<std::string_view, std::string_view>, 4> pseudo = {
            {{"SYSDATE", "SYSDATE()"}, {"USER", "KW_USER()"}, {"UID", "KW_UID()"}, {"ROWNUM", "ROW_NUMBER() OVER ()"}}};
        for (const auto& [name, call] : pseudo) {
            if (w != name) continue;
            std::string text(call);
            if (inSelectList && isWholeSelectItem(items, next, e)) text += " AS " + w;
            // The piece shows the SQLite call but keeps the Oracle name in word, so it can still
            // be recognised after the replacement.
            items.push_back({SqlPiece::Primary, text, w});
            return i;
        }
        items.push_back({SqlPiece::Primary, std::string(tokens_[i].text), w == "NULL" ? w : std::string()});
        return i;
    }

    // "LISTAGG(v[, sep]) [WITHIN GROUP (ORDER BY key [ASC|DESC])]" -> KW_LISTAGG(v, sep, key, desc), an
    // aggregate that sorts by the key itself (this SQLite has no ORDER BY inside aggregates).
    size_t listagg(size_t open, size_t e, std::vector<SqlPiece>& items)
    {
        const size_t close = std::min(matchingParen(tokens_, open), e);
        std::string text = "KW_LISTAGG(" + translateRange(open + 1, close);
        // A missing separator is filled with NULL so that the sort key stays the third argument.
        // Commas inside nested calls do not count: LISTAGG(NVL(A, B)) has none at this level.
        if (topLevelCommas(open + 1, close) == 0) text += ", NULL";
        size_t last = close;
        std::string key = "NULL";
        bool desc = false;
        const size_t within = nextSignificant(close + 1, e);
        if (within < e && tokens_[within].isWord("WITHIN")) {
            const size_t group = nextSignificant(within + 1, e);
            const size_t paren = nextSignificant(group + 1, e);
            const size_t order = nextSignificant(paren + 1, e);
            const size_t by = nextSignificant(order + 1, e);
            // The order of these tests matters. If paren lies inside the range, so does group, and
            // a "(" has its partner further on, so ORDER and BY are looked at only where a token
            // exists.
            if (paren >= e || !tokens_[group].isWord("GROUP") || !tokens_[paren].isSymbol("(") || !tokens_[order].isWord("ORDER")
                || !tokens_[by].isWord("BY"))
                throw DatabaseError("LISTAGG: expected WITHIN GROUP (ORDER BY ...)");
            last = std::min(matchingParen(tokens_, paren), e);
            if (topLevelCommas(by + 1, last) > 0) throw DatabaseError("LISTAGG: only one ORDER BY key is supported");
            size_t keyEnd = last;
            for (size_t k = by + 1; k < last; ++k) {
                if (tokens_[k].isWord("NULLS") || tokens_[k].isWord("ASC") || tokens_[k].isWord("DESC")) {
                    desc = tokens_[k].isWord("DESC");
                    keyEnd = std::min(keyEnd, k);
                }
            }
            key = translateRange(by + 1, keyEnd);
            key.erase(0, key.find_first_not_of(" \t\r\n"));
            key.erase(key.find_last_not_of(" \t\r\n") + 1);
        }
        // LISTAGG(N, ',') WITHIN GROUP (ORDER BY N) gives KW_LISTAGG(N, ',', N, 0). Without WITHIN
        // the key is NULL and the flag 0.
        items.push_back({SqlPiece::Primary, text + ", " + key + ", " + (desc ? "1" : "0") + ")", {}});
        return last;
    }

    // "TRIM([LEADING|TRAILING|BOTH] [c] FROM s)" -> LTRIM/RTRIM/TRIM(s, c); 0 when not that form.
    size_t trimFrom(size_t open, size_t e, std::vector<SqlPiece>& items)
    {
        const size_t close = std::min(matchingParen(tokens_, open), e);
        size_t from = close;
        for (size_t k = open + 1; k < close && from == close; ++k) {
            // Nested parentheses are skipped, so the FROM of a subquery or of an inner call is not
            // taken for the one that belongs to TRIM.
            if (tokens_[k].isSymbol("(")) k = matchingParen(tokens_, k);
            else if (tokens_[k].isWord("FROM")) from = k;
        }
        if (from == close) return 0;
        size_t what = nextSignificant(open + 1, from);
        std::string function = "TRIM";
        if (what < from && (tokens_[what].isWord("LEADING") || tokens_[what].isWord("TRAILING") || tokens_[what].isWord("BOTH"))) {
            function = tokens_[what].isWord("LEADING") ? "LTRIM" : tokens_[what].isWord("TRAILING") ? "RTRIM" : "TRIM";
            what = nextSignificant(what + 1, from);
        }
        // With no character given a blank is trimmed: TRIM(LEADING FROM S) becomes LTRIM(S, ' '),
        // and TRIM(TRAILING '0' FROM N) becomes RTRIM(N, '0'), apart from spacing.
        const std::string set = what < from ? translateRange(what, from) : std::string("' '");
        items.push_back({SqlPiece::Primary, function + "(" + translateRange(from + 1, close) + ", " + set + ")", {}});
        return close;
    }

    size_t topLevelCommas(size_t b, size_t e) const
    {
        size_t n = 0;
        for (size_t k = b; k < e; ++k) {
            // Jumping to the closing parenthesis leaves only the commas that separate the
            // arguments of this level.
            if (tokens_[k].isSymbol("(")) k = matchingParen(tokens_, k);
            else if (tokens_[k].isSymbol(",")) ++n;
        }
        return n;
    }

    // A pseudo-column that is a whole item of a select list keeps its Oracle column name.
    bool isWholeSelectItem(const std::vector<SqlPiece>& items, size_t next, size_t e) const
    {
        const SqlPiece* prev = lastSignificant(items);
        const bool startsItem = prev
            && ((prev->kind == SqlPiece::Keyword && (prev->word == "SELECT" || prev->word == "DISTINCT"))
                || (prev->kind == SqlPiece::Operator && prev->word == ","));
        // The item must also end right after the pseudo-column. In "SELECT USER || 'x'" an alias
        // would break the expression, and in "SELECT USER U" the item already has one.
        const bool endsItem = next >= e || tokens_[next].isSymbol(",") || tokens_[next].isWord("FROM")
            || tokens_[next].isWord("INTO") || tokens_[next].isSymbol(";");
        return startsItem && endsItem;
    }

    size_t caseEnd(size_t i, size_t e) const
    {
        int depth = 0;
        for (size_t k = i; k < e; ++k) {
            // An expression in parentheses is skipped whole, so a CASE inside it does not change
            // the depth. Nested CASEs outside parentheses are counted, and the END that brings the
            // depth back to 0 belongs to the CASE at i.
            if (tokens_[k].isSymbol("(")) k = std::min(matchingParen(tokens_, k), e);
            else if (tokens_[k].isWord("CASE")) ++depth;
            else if (tokens_[k].isWord("END") && --depth == 0) return k;
        }
        // With no matching END the rest of the range is taken, and singleWord() then adds no
        // closing token.
        return e;
    }

};

} // namespace

std::string translateOracle(std::string_view oracleSql)
{
    return Translator(oracleSql).run();
}

std::string mangledRoutineName(std::string_view qualifiedName)
{
    std::string out;
    out.reserve(qualifiedName.size() + 4);
    for (char c : qualifiedName) {
        // Blanks are dropped and each dot becomes two underscores, which makes a qualified name
        // one plain identifier that a function can be installed under.
        if (c == '.') out += "__";
        else if (!std::isspace(static_cast<unsigned char>(c))) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

bool isAnonymousBlock(std::string_view sql)
{
    // The first two significant tokens settle the question, so a long block is not tokenized to
    // its end.
    const auto tokens = tokenizeSql(sql.substr(0, std::min<size_t>(sql.size(), 4096)));
    const size_t first = skipTrivia(tokens, 0);
    if (first >= tokens.size()) return false;
    if (tokens[first].isWord("DECLARE")) return true;
    if (!tokens[first].isWord("BEGIN")) return false;
    // SQLite's own "BEGIN [DEFERRED|IMMEDIATE|EXCLUSIVE] [TRANSACTION]" starts a transaction, not a block.
    const size_t second = skipTrivia(tokens, first + 1);
    // A lone "BEGIN" or "BEGIN;" is also SQLite's start of a transaction; a block has a statement
    // after the word.
    if (second >= tokens.size() || tokens[second].isSymbol(";")) return false;
    for (std::string_view w : {"TRANSACTION", "DEFERRED", "IMMEDIATE", "EXCLUSIVE"})
        if (tokens[second].isWord(w)) return false;
    return true;
}

} // namespace data::sqlite
KW_NS_END
