#pragma once
// Footer and group summaries: sum, count, average, minimum and maximum of a field over rows.
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridRowSource.h"

#include <vector>

KW_NS_BEGIN
namespace grid {

// Over all rows of the source, or over the given rows (a group). Nulls are skipped; Count counts
// the rows whose value is not null. Sum and Count of no rows are 0; the others are null then.
data::Variant computeSummary(const GridRowSource& source, int field, SummaryKind kind,
                             const std::vector<int>* rows = nullptr);

// Footer text of a summary value with the summary's pattern ("Total:,0").
QString summaryText(const data::Variant& value, const GridSummary& summary);

} // namespace grid
KW_NS_END
