// KW_LISTAGG(value, separator, key, descending): Oracle's LISTAGG ... WITHIN GROUP (ORDER BY key), as
// the translator writes it. Values are joined in key order (nulls last ascending, first descending).
#include "platform/data/sqlite/OracleFunctionSupport.h"

#include <algorithm>
#include <vector>

KW_NS_BEGIN
namespace data::sqlite {

namespace {

// Orders keys of mixed types: numbers first, then texts by their UTF-8 bytes, then nulls. Two
// nulls compare as equal, since both hold an empty text.
struct SortKey {
    int kind = 0; // 0 number, 1 text, 2 null
    double number = 0;
    QByteArray text;

    static SortKey of(sqlite3_value* v)
    {
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: return {2, 0, {}};
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: return {0, sqlite3_value_double(v), {}};
        default: return {1, 0, valueText(v).toUtf8()};
        }
    }

    bool operator<(const SortKey& o) const
    {
        if (kind != o.kind) return kind < o.kind;
        return kind == 0 ? number < o.number : text < o.text;
    }
};

struct ListAggState {
    QString separator;
    bool descending = false;
    std::vector<std::pair<SortKey, QString>> entries;
};

// SQLite hands out zeroed memory for each group, so the pointer is null on the group's first row.
// Only a pointer is kept there because the state has C++ members that need a constructor.
ListAggState*& stateOf(sqlite3_context* ctx)
{
    return *static_cast<ListAggState**>(sqlite3_aggregate_context(ctx, sizeof(ListAggState*)));
}

void listAggStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    ListAggState*& state = stateOf(ctx);
    // Separator and direction are taken from the first row of the group, even when its value is
    // null and is then skipped.
    if (!state) {
        state = new ListAggState;
        state->separator = valueText(argv[1]);
        state->descending = sqlite3_value_int(argv[3]) != 0;
    }
    if (isNullValue(argv[0])) return;
    state->entries.emplace_back(SortKey::of(argv[2]), valueText(argv[0]));
}

void listAggFinal(sqlite3_context* ctx)
{
    // Size 0 asks for the slot without allocating one, so a group that had no rows gives null
    // here.
    auto** slot = static_cast<ListAggState**>(sqlite3_aggregate_context(ctx, 0));
    ListAggState* state = slot ? *slot : nullptr;
    if (!state) return sqlite3_result_null(ctx);
    auto& e = state->entries;
    // Descending keeps nulls first: reverse of ascending with nulls last.
    std::stable_sort(e.begin(), e.end(), [&](const auto& a, const auto& b) {
        return state->descending ? b.first < a.first : a.first < b.first;
    });
    QString out;
    for (size_t i = 0; i < e.size(); ++i) out += (i ? state->separator : QString()) + e[i].second;
    // The state belongs to the group and ends here, after its separator has been used for the last
    // time.
    delete state;
    resultText(ctx, out);
}

} // namespace

void registerAggregateFunctions(sqlite3* db)
{
    sqlite3_create_function_v2(db, "KW_LISTAGG", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, listAggStep, listAggFinal, nullptr);
}

} // namespace data::sqlite
KW_NS_END
