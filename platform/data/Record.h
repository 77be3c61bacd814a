#pragma once
// One row of a dataset, with what the update cache needs to write it back.
#include "platform/data/Variant.h"

#include <vector>

KW_NS_BEGIN
namespace data {

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };

struct Record {
    std::vector<Variant> values;    // current values, storage form (FieldValue.h)
    std::vector<Variant> original;  // values as the database holds them, kept at the first cached change
    UpdateStatus status = UpdateStatus::Unmodified;

    // Values the database holds for this row (what OLD_ parameters bind).
    const std::vector<Variant>& databaseValues() const { return original.empty() ? values : original; }
};

} // namespace data
KW_NS_END
