// Oracle's text functions on SQLite: character positions count from 1 (0 counts as 1, negative from
// the end), results that come out empty are NULL, UPPER/LOWER fold accented letters and LIKE is
// case-sensitive over whole characters.
#include "platform/data/sqlite/OracleFunctionSupport.h"

#include <iterator>

KW_NS_BEGIN
namespace data::sqlite {

namespace {

QString arg(sqlite3_value** argv, int i) { return valueText(argv[i]); }

// The integer of a value, through the number conversion; nullopt with the error already set.
std::optional<long long> intArg(sqlite3_context* ctx, sqlite3_value* v)
{
    const auto n = valueNumber(ctx, v);
    // A caller that gets nullopt must return at once and set no result of its own, because the
    // error on ctx is already the outcome of the call.
    if (!n) return std::nullopt;
    // The cast drops the fraction toward zero, so 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<long long>(*n);
}

void substrFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString s = arg(argv, 0);
    const auto start = intArg(ctx, argv[1]);
    if (!start) return;
    long long pos = *start == 0 ? 1 : *start;
    // A negative start counts back from the end: for 'ABCDE' and -2 this gives 5 - 2 + 1 = 4, so
    // the result is 'DE'. For 'ABC' and -5 it gives -1, which the next test turns into NULL. An
    // empty text also ends there, because position 1 is already past its size.
    if (pos < 0) pos = s.size() + pos + 1;
    if (pos < 1 || pos > s.size()) return sqlite3_result_null(ctx);
    long long len = s.size() - pos + 1;
    if (argc == 3) {
        const auto wanted = intArg(ctx, argv[2]);
        if (!wanted) return;
        if (*wanted < 1) return sqlite3_result_null(ctx);
        // A length beyond the end is cut to what is left, so 'ABCDE' from 4 for 10 gives 'DE'.
        len = std::min(len, *wanted);
    }
    resultText(ctx, s.mid(static_cast<qsizetype>(pos - 1), static_cast<qsizetype>(len)));
}

void instrFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString s = arg(argv, 0), sub = arg(argv, 1);
    long long start = 1, occurrence = 1;
    if (argc >= 3) {
        const auto v = intArg(ctx, argv[2]);
        if (!v) return;
        start = *v;
    }
    if (argc == 4) {
        const auto v = intArg(ctx, argv[3]);
        if (!v) return;
        occurrence = *v;
    }
    // No position 0 and no occurrence below 1 can be searched for, so the answer is "not found"
    // and not an error.
    if (start == 0 || occurrence < 1) return sqlite3_result_int64(ctx, 0);
    qsizetype found = -1;
    if (start > 0) {
        qsizetype from = static_cast<qsizetype>(start - 1);
        for (long long k = 0; k < occurrence; ++k) {
            found = s.indexOf(sub, from);
            if (found < 0) break;
            // The next search begins one character after the start of the last match, not after
            // its end, so overlapping matches count: the second 'AA' in 'AAAA' is at position 2.
            from = found + 1;
        }
    } else {
        // A negative start names the rightmost place where a match may begin: with 'ABCDE', -1
        // gives index 4, the last character, and -5 gives index 0. The search then runs to the
        // left.
        qsizetype from = static_cast<qsizetype>(s.size() + start);
        for (long long k = 0; k < occurrence && from >= 0; ++k) {
            found = s.lastIndexOf(sub, from);
            if (found < 0) break;
            from = found - 1;
        }
    }
    // Indexes here count from 0 and results from 1, which leaves 0 free to mean "not found".
    sqlite3_result_int64(ctx, found < 0 ? 0 : found + 1);
}

// LPAD and RPAD share everything here but the side on which the filling is put.
void pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString s = arg(argv, 0);
    const auto width = intArg(ctx, argv[1]);
    if (!width) return;
    if (*width < 1) return sqlite3_result_null(ctx);
    const QString filler = argc == 3 ? arg(argv, 2) : QStringLiteral(" ");
    const qsizetype n = static_cast<qsizetype>(*width);
    // A text that is already wide enough is cut, and both functions keep its left part:
    // LPAD('ABCDE', 3) gives 'ABC'.
    if (s.size() >= n) return resultText(ctx, s.left(n));
    QString fill;
    while (fill.size() < n - s.size()) fill += filler;
    // Whole copies of the filler can overshoot the gap. For LPAD('7', 4, 'ab') the gap is 3, the
    // loop stops at 'abab', and the cut to 'aba' makes the result 'aba7'.
    fill.truncate(n - s.size());
    resultText(ctx, left ? fill + s : s + fill);
}
void lpadFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) { pad(ctx, argc, argv, true); }
void rpadFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) { pad(ctx, argc, argv, false); }

void lengthFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNullValue(argv[0])) return sqlite3_result_null(ctx);
    // A blob is measured in bytes and must be caught before the conversion to text, which would
    // count characters instead.
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) return sqlite3_result_int64(ctx, sqlite3_value_bytes(argv[0]));
    const QString s = arg(argv, 0);
    if (s.isEmpty()) return sqlite3_result_null(ctx);
    // Counting in UTF-32 makes a character that takes two UTF-16 units count as one.
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(s.toStdU32String().size()));
}

enum class Side { Both, Left, Right };
// The second argument is a set of single characters, not a prefix or suffix: TRIM('xyHIyx', 'xy')
// gives 'HI', whatever the order inside the set.
void trimSide(sqlite3_context* ctx, int argc, sqlite3_value** argv, Side side)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString s = arg(argv, 0);
    const QString set = argc == 2 ? arg(argv, 1) : QStringLiteral(" ");
    // The part to keep is the half-open range [b, e). The test b < e in both loops stops them on a
    // text made only of set characters, where the range ends up empty.
    qsizetype b = 0, e = s.size();
    if (side != Side::Right)
        while (b < e && set.contains(s[b])) ++b;
    if (side != Side::Left)
        while (e > b && set.contains(s[e - 1])) --e;
    resultText(ctx, s.mid(b, e - b));
}
void trimFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) { trimSide(ctx, argc, argv, Side::Both); }
void ltrimFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) { trimSide(ctx, argc, argv, Side::Left); }
void rtrimFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) { trimSide(ctx, argc, argv, Side::Right); }

void replaceFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Only the text itself is tested for NULL. A NULL search text reads as empty and leaves the
    // text unchanged, and a NULL replacement deletes each match.
    if (isNullValue(argv[0])) return sqlite3_result_null(ctx);
    QString s = arg(argv, 0);
    const QString from = arg(argv, 1);
    // An empty search text must not reach QString::replace, which would insert the replacement
    // around every character.
    if (!from.isEmpty()) s.replace(from, argc == 3 ? arg(argv, 2) : QString());
    resultText(ctx, s);
}

// CONCAT(a, b) and the "||" operator (rewritten to KW_CONCAT): NULL counts as empty text.
void concatFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QString out;
    for (int i = 0; i < argc; ++i) out += arg(argv, i);
    resultText(ctx, out);
}

void upperFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNullValue(argv[0])) return sqlite3_result_null(ctx);
    resultText(ctx, arg(argv, 0).toUpper());
}

void lowerFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNullValue(argv[0])) return sqlite3_result_null(ctx);
    resultText(ctx, arg(argv, 0).toLower());
}

// Case-sensitive LIKE over whole characters; "%" any run, "_" one character, ESCAPE c quotes.
bool likeMatch(const std::u32string& pattern, const std::u32string& text, char32_t escape)
{
    // The pattern is split into pieces first, so that an escaped "%" or "_" becomes a literal and
    // can no longer be taken for a wildcard.
    struct Piece { char32_t c; enum { Literal, One, Many } kind; };
    std::vector<Piece> p;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char32_t c = pattern[i];
        // An escape character at the very end has nothing to quote and is handled like any other
        // character.
        if (escape && c == escape && i + 1 < pattern.size()) p.push_back({pattern[++i], Piece::Literal});
        else if (c == U'%') p.push_back({c, Piece::Many});
        else if (c == U'_') p.push_back({c, Piece::One});
        else p.push_back({c, Piece::Literal});
    }
    // starP remembers the last "%" met and starT the text position where its run currently ends;
    // npos means that no "%" has been met yet.
    size_t ti = 0, pi = 0, starP = std::string::npos, starT = 0;
    while (ti < text.size()) {
        // The kind is tested before the character, or a "%" in the text would be consumed one for
        // one by the wildcard piece.
        if (pi < p.size() && p[pi].kind != Piece::Many && (p[pi].kind == Piece::One || p[pi].c == text[ti])) {
            ++ti;
            ++pi;
        } else if (pi < p.size() && p[pi].kind == Piece::Many) {
            // A "%" first tries an empty run and goes on with the piece after it.
            starP = pi++;
            starT = ti;
        } else if (starP != std::string::npos) {
            // On a mismatch the last "%" takes one more character and matching resumes after it.
            // For '%ab' on 'aab', 'b' fails against the second 'a', starT moves to 1 and the rest
            // matches. Going back to an earlier "%" could not find more, so no recursion is
            // needed.
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].kind == Piece::Many) ++pi;
    // The text is used up, so the pattern matches only if nothing but "%" pieces was left, each of
    // them standing for an empty run.
    return pi == p.size();
}

void likeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    char32_t escape = 0;
    if (argc == 3) {
        const std::u32string e = arg(argv, 2).toStdU32String();
        if (e.size() != 1) return sqlite3_result_error(ctx, "ORA-01425: escape character must be character string of length 1", -1);
        escape = e[0];
    }
    // SQLite turns "x LIKE y" into like(y, x), so the pattern comes first and the text second.
    sqlite3_result_int(ctx, likeMatch(arg(argv, 0).toStdU32String(), arg(argv, 1).toStdU32String(), escape) ? 1 : 0);
}

// Each accepted argument count has its own entry, and -1 accepts any number. The two LIKE entries
// take the place of SQLite's own function, which is what its LIKE operator calls.
const FunctionEntry kTextFunctions[] = {
    {"SUBSTR", 2, substrFn}, {"SUBSTR", 3, substrFn}, {"INSTR", 2, instrFn}, {"INSTR", 3, instrFn},
    {"INSTR", 4, instrFn}, {"LPAD", 2, lpadFn}, {"LPAD", 3, lpadFn}, {"RPAD", 2, rpadFn}, {"RPAD", 3, rpadFn},
    {"LENGTH", 1, lengthFn}, {"TRIM", 1, trimFn}, {"TRIM", 2, trimFn}, {"LTRIM", 1, ltrimFn}, {"LTRIM", 2, ltrimFn},
    {"RTRIM", 1, rtrimFn}, {"RTRIM", 2, rtrimFn}, {"REPLACE", 2, replaceFn}, {"REPLACE", 3, replaceFn},
    {"CONCAT", 2, concatFn}, {"KW_CONCAT", -1, concatFn}, {"UPPER", 1, upperFn}, {"LOWER", 1, lowerFn},
    {"LIKE", 2, likeFn}, {"LIKE", 3, likeFn},
};

} // namespace

void registerTextFunctions(sqlite3* db)
{
    registerFunctions(db, kTextFunctions, std::size(kTextFunctions));
}

} // namespace data::sqlite
KW_NS_END
