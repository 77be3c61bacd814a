/*
 * Computes a summary in one pass over a source's values and formats results for display. A summary
 * over all rows is first asked of the source; only without a ready answer, or for a given list of
 * rows, are the values read here.
 */
#include "platform/grid/GridSummary.h"

#include "platform/grid/CellText.h"

KW_NS_BEGIN
namespace grid {
namespace {

// Numbers compare as numbers, dates as dates; what is neither is left out of Min and Max.
bool less(const data::Variant& a, const data::Variant& b)
{
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

} // namespace

data::Variant computeSummary(const GridRowSource& source, int field, SummaryKind kind, const std::vector<int>* rows)
{
    if (kind == SummaryKind::None || field < 0)
        return {};
    // The source's own summary covers all its rows, so it cannot serve a group.
    if (!rows)
        if (std::optional<data::Variant> known = source.summary(field, kind))
            return *known;
    const int n = rows ? static_cast<int>(rows->size()) : source.rowCount();
    double sum = 0;
    int count = 0;
    data::Variant extreme;
    for (int i = 0; i < n; ++i) {
        const data::Variant v = source.value(rows ? (*rows)[static_cast<std::size_t>(i)] : i, field);
        if (data::isNull(v))
            continue;
        // Counted after the null test, so Average divides by the values present: 4, null and 6
        // give 10 / 2 = 5.
        ++count;
        if (kind == SummaryKind::Sum || kind == SummaryKind::Average)
            sum += v.toDouble();
        else if (kind == SummaryKind::Min && (!extreme.isValid() || less(v, extreme)))
            extreme = v;
        else if (kind == SummaryKind::Max && (!extreme.isValid() || less(extreme, v)))
            extreme = v;
    }
    switch (kind) {
    case SummaryKind::Sum: return sum;
    case SummaryKind::Count: return count;
    // With no values the answer is a null variant, which also avoids dividing by zero.
    case SummaryKind::Average: return count ? data::Variant(sum / count) : data::Variant();
    default: return extreme;
    }
}

QString summaryText(const data::Variant& value, const GridSummary& summary)
{
    return cellText(value, data::FieldType::Float, summary.format);
}

} // namespace grid
KW_NS_END
