/*
 * Turns a token list that starts with MERGE into the text of one INSERT ... SELECT, and leaves
 * other statements to the caller by returning std::nullopt. The parser walks the tokens once from
 * left to right with an index that each helper moves forward, cutting out target, source,
 * condition, columns, values and filter as text. The pieces are joined only after the whole
 * statement has been read, so an unexpected word ends in a DatabaseError and never in a half-built
 * INSERT.
 */
#include "platform/data/sqlite/MergeRewrite.h"

#include "platform/data/DatabaseError.h"

KW_NS_BEGIN
namespace data::sqlite {

namespace {

// Keeps a reference to the tokens, not a copy, so the vector must outlive the parser.
class MergeParser {
public:
    explicit MergeParser(const std::vector<SqlToken>& t) : t_(t) {}

    std::string insertText()
    {
        size_t i = next(0);
        expect(i, "MERGE");
        expect(i, "INTO");
        const size_t targetBegin = i;
        const size_t using_ = find(i, "USING");
        const std::string target = text(targetBegin, using_);
        i = next(using_ + 1);
        const size_t sourceBegin = i;
        const size_t on = find(i, "ON");
        const std::string source = text(sourceBegin, on);
        i = next(on + 1);
        const std::string condition = group(i);
        expect(i, "WHEN");
        if (!word(i, "NOT")) throw DatabaseError("MERGE ... WHEN MATCHED is not supported: write it as an UPDATE and an INSERT");
        expect(i, "NOT");
        expect(i, "MATCHED");
        expect(i, "THEN");
        expect(i, "INSERT");
        const std::string columns = group(i);
        expect(i, "VALUES");
        std::string values = group(i);
        // The outer parentheses come off because the values become a select list: "(s.A, 1)" turns
        // into "s.A, 1".
        values = values.substr(1, values.size() - 2);
        std::string filter;
        if (word(i, "WHERE")) {
            ++i;
            // The filter runs to the end of the text, less trailing trivia and semicolons, so that
            // the closing parenthesis added below follows its last real token.
            size_t end = t_.size();
            while (end > i && (t_[end - 1].isTrivia() || t_[end - 1].isSymbol(";"))) --end;
            filter = " AND (" + text(i, end) + ")";
            i = end;
        }
        i = next(i);
        if (i < t_.size() && t_[i].isSymbol(";")) i = next(i + 1);
        if (i < t_.size()) fail(i);
        // The INSERT names the bare table, while the subquery keeps the alias that the condition
        // may refer to.
        return "INSERT INTO " + firstName(targetBegin, using_) + " " + columns + " SELECT " + values + " FROM " + source
            + " WHERE NOT EXISTS (SELECT 1 FROM " + target + " WHERE " + condition + ")" + filter;
    }

private:
    const std::vector<SqlToken>& t_;

    size_t next(size_t i) const { return skipTrivia(t_, i); }
    // Moves i past trivia even when the word does not match, but does not consume the word;
    // expect() does that.
    bool word(size_t& i, std::string_view w) const
    {
        i = next(i);
        return i < t_.size() && t_[i].isWord(w);
    }
    [[noreturn]] void fail(size_t i) const
    {
        throw DatabaseError("MERGE not understood near \"" + (i < t_.size() ? std::string(t_[i].text) : std::string("end of text"))
                            + "\": only WHEN NOT MATCHED THEN INSERT is supported");
    }
    void expect(size_t& i, std::string_view w) const
    {
        if (!word(i, w)) fail(i);
        ++i;
    }
    // The next top-level occurrence of a word.
    size_t find(size_t i, std::string_view w) const
    {
        for (; i < t_.size(); ++i) {
            // Jumping over whole groups keeps an ON or USING inside the source query from being
            // taken for the clause of the MERGE.
            if (t_[i].isSymbol("(")) i = matchingParen(t_, i);
            else if (i < t_.size() && t_[i].isWord(w)) return i;
        }
        fail(i);
    }
    // A parenthesised group, parentheses included.
    std::string group(size_t& i) const
    {
        i = next(i);
        if (i >= t_.size() || !t_[i].isSymbol("(")) fail(i);
        const size_t close = matchingParen(t_, i);
        if (close >= t_.size()) fail(i);
        const std::string g = text(i, close + 1);
        i = close + 1;
        return g;
    }
    std::string text(size_t b, size_t e) const
    {
        std::string out;
        for (size_t k = b; k < e; ++k) out += t_[k].text;
        while (!out.empty() && (out.back() == ' ' || out.back() == '\n' || out.back() == '\t' || out.back() == '\r')) out.pop_back();
        return out;
    }
    // The target table without its alias.
    std::string firstName(size_t b, size_t e) const
    {
        // Each dot takes the name after it along: for "S.T t" the end moves from the dot to just
        // past T, and the alias is left out.
        size_t k = next(b);
        size_t end = k + 1;
        while (end + 1 < e && t_[end].isSymbol(".")) end += 2;
        return text(k, end);
    }
};

} // namespace

std::optional<std::string> mergeAsInsert(const std::vector<SqlToken>& tokens)
{
    const size_t first = skipTrivia(tokens, 0);
    if (first >= tokens.size() || !tokens[first].isWord("MERGE")) return std::nullopt;
    return MergeParser(tokens).insertText();
}

} // namespace data::sqlite
KW_NS_END
