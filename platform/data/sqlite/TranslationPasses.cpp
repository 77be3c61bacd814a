/*
 * Rewrites a flat list of SQL pieces in place, so that operators, null ordering and ROWNUM filters
 * act in SQLite as the Oracle dialect expects. The folding passes merge operands and operators
 * into a single Primary, which a later fold can then take as an operand; signs therefore have to
 * be folded before the binary operators next to them. The other two passes insert or remove pieces
 * around keywords.
 */
#include "platform/data/sqlite/TranslationPasses.h"

#include <algorithm>
#include <array>
#include <string_view>

KW_NS_BEGIN
namespace data::sqlite {

namespace {

// Returns items.size(), not k, when nothing significant comes before.
size_t significantBefore(const std::vector<SqlPiece>& items, size_t k)
{
    while (k > 0) {
        --k;
        if (items[k].kind != SqlPiece::Trivia) return k;
    }
    return items.size();
}

// Returns items.size() when nothing follows, and again when given that value, so lookups can be
// chained and only the last one checked.
size_t significantAfter(const std::vector<SqlPiece>& items, size_t k)
{
    for (++k; k < items.size(); ++k)
        if (items[k].kind != SqlPiece::Trivia) return k;
    return items.size();
}

bool endsOrderBy(const SqlPiece& it)
{
    static constexpr std::array<std::string_view, 11> ends = {
        "LIMIT", "OFFSET", "FETCH", "UNION", "INTERSECT", "MINUS", "EXCEPT", "ROWS", "RANGE", "GROUPS", "FOR"};
    if (it.kind == SqlPiece::Operator) return it.word == ";";
    return it.kind == SqlPiece::Keyword && std::find(ends.begin(), ends.end(), it.word) != ends.end();
}

} // namespace

void foldUnaryMinus(std::vector<SqlPiece>& items)
{
    for (size_t k = 0; k < items.size(); ++k) {
        if (items[k].kind != SqlPiece::Operator || (items[k].word != "-" && items[k].word != "+")) continue;
        const size_t p = significantBefore(items, k);
        const size_t q = significantAfter(items, k);
        // An operand on the left makes the sign binary: "a - b" is left alone, while in "a * -1"
        // the sign joins the 1.
        if ((p < items.size() && items[p].kind == SqlPiece::Primary) || q >= items.size() || items[q].kind != SqlPiece::Primary)
            continue;
        std::string text;
        for (size_t j = k; j <= q; ++j) text += items[j].text;
        items[k] = {SqlPiece::Primary, std::move(text), {}};
        items.erase(items.begin() + static_cast<long>(k) + 1, items.begin() + static_cast<long>(q) + 1);
    }
}

void foldBinary(std::vector<SqlPiece>& items, std::string_view op)
{
    for (size_t k = 0; k < items.size(); ++k) {
        if (items[k].kind != SqlPiece::Operator) continue;
        // Multiplication is folded together with division to keep left-to-right order: "a * b / c"
        // becomes KW_DIV(a * b, c). Without it the division would take only b and c.
        const bool isOp = items[k].word == op || (op == "/" && items[k].word == "*");
        if (!isOp) continue;
        const size_t p = significantBefore(items, k);
        const size_t q = significantAfter(items, k);
        if (p >= items.size() || q >= items.size() || items[p].kind != SqlPiece::Primary || items[q].kind != SqlPiece::Primary)
            continue;
        std::string text;
        size_t last = q;
        if (items[k].word == "*") {
            for (size_t j = p; j <= q; ++j) text += items[j].text;
        } else if (op == "/") {
            text = "KW_DIV(" + items[p].text + ", " + items[q].text + ")";
        } else {
            text = "KW_CONCAT(" + items[p].text + ", " + items[q].text;
            // Takes in the rest of the chain, so that "a || b || c" makes one call with three
            // arguments instead of nested ones.
            for (;;) {
                const size_t o = significantAfter(items, last);
                const size_t r = significantAfter(items, o);
                if (o >= items.size() || items[o].kind != SqlPiece::Operator || items[o].word != "||" || r >= items.size()
                    || items[r].kind != SqlPiece::Primary)
                    break;
                text += ", " + items[r].text;
                last = r;
            }
            text += ")";
        }
        items[p] = {SqlPiece::Primary, std::move(text), {}};
        items.erase(items.begin() + static_cast<long>(p) + 1, items.begin() + static_cast<long>(last) + 1);
        // Continues from the merged operand, so it becomes the left side of the next operator: "a
        // / b / c" gives KW_DIV(KW_DIV(a, b), c).
        k = p;
    }
}

void addOracleNullOrdering(std::vector<SqlPiece>& items)
{
    for (size_t k = 0; k < items.size(); ++k) {
        if (items[k].kind != SqlPiece::Keyword || items[k].word != "ORDER") continue;
        const size_t by = significantAfter(items, k);
        if (by >= items.size() || items[by].word != "BY") continue;
        size_t keyLast = items.size();
        bool hasNulls = false;
        size_t j = by + 1;
        // Closes one sort key by inserting the null ordering right after its last significant
        // piece, unless the key already has its own NULLS. "ORDER BY a DESC, b" becomes "ORDER BY
        // a DESC NULLS FIRST, b NULLS LAST". The insertion shifts later pieces, so pos moves along
        // with them.
        auto finishKey = [&](size_t& pos) {
            if (keyLast < items.size() && !hasNulls) {
                const bool desc = items[keyLast].kind == SqlPiece::Keyword && items[keyLast].word == "DESC";
                items.insert(items.begin() + static_cast<long>(keyLast) + 1,
                    SqlPiece{SqlPiece::Keyword, desc ? " NULLS FIRST" : " NULLS LAST", "NULLS"});
                if (pos > keyLast) ++pos;
            }
            keyLast = items.size();
            hasNulls = false;
        };
        for (; j < items.size(); ++j) {
            const SqlPiece& it = items[j];
            if (it.kind == SqlPiece::Trivia) continue;
            if (it.kind == SqlPiece::Operator && it.word == ",") { finishKey(j); continue; }
            if (endsOrderBy(it)) break;
            if (it.kind == SqlPiece::Keyword && it.word == "NULLS") hasNulls = true;
            keyLast = j;
        }
        // The last key has no comma after it and is closed here.
        finishKey(j);
        k = j;
    }
}

void rownumFilterToLimit(std::vector<SqlPiece>& items)
{
    for (size_t k = 0; k < items.size(); ++k) {
        if (items[k].kind != SqlPiece::Primary || items[k].word != "ROWNUM") continue;
        const size_t op = significantAfter(items, k);
        const size_t bound = significantAfter(items, op);
        const size_t prev = significantBefore(items, k);
        if (bound >= items.size() || prev >= items.size() || items[op].kind != SqlPiece::Operator || items[bound].kind != SqlPiece::Primary
            || items[prev].kind != SqlPiece::Keyword || (items[prev].word != "WHERE" && items[prev].word != "AND"))
            continue;
        const std::string& b = items[bound].text;
        std::string limit;
        // The limit is copied out before the erase below, because b refers into items. "< 11"
        // gives "(11) - 1", that is 10 rows; comparisons other than these three stay as they are.
        if (items[op].word == "<=") limit = b;
        else if (items[op].word == "<") limit = "(" + b + ") - 1";
        else if (items[op].word == "=" && b == "1") limit = "1";
        else continue;
        const size_t after = significantAfter(items, bound);
        const size_t before = significantBefore(items, prev);
        // By default the WHERE or AND goes together with the condition: "WHERE x = 1 AND ROWNUM <=
        // 5" keeps "WHERE x = 1".
        size_t from = before < items.size() ? before + 1 : 0, to = bound;
        // When more conditions follow, WHERE must stay for them, so the range runs from ROWNUM
        // through the AND and the blanks after it: "WHERE ROWNUM <= 5 AND x = 1" also keeps "WHERE
        // x = 1".
        if (items[prev].word == "WHERE" && after < items.size() && items[after].kind == SqlPiece::Keyword && items[after].word == "AND") {
            from = k;
            to = significantAfter(items, after) - 1;
        }
        items.erase(items.begin() + static_cast<long>(from), items.begin() + static_cast<long>(to) + 1);
        // The end is measured after the erase, and LIMIT goes ahead of a closing semicolon and the
        // trivia behind it.
        size_t end = items.size();
        while (end > 0 && items[end - 1].kind == SqlPiece::Trivia) --end;
        if (end > 0 && items[end - 1].kind == SqlPiece::Operator && items[end - 1].word == ";") --end;
        items.insert(items.begin() + static_cast<long>(end), SqlPiece{SqlPiece::Keyword, " LIMIT " + limit, "LIMIT"});
        // Only the first matching filter is converted, so this pass adds at most one LIMIT.
        return;
    }
}

} // namespace data::sqlite
KW_NS_END
