#pragma once
// One row of a dataset, with what the update cache needs to write it back.
#include "platform/data/Variant.h"

#include <memory>
#include <vector>

KW_NS_BEGIN
namespace data {

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };

struct Record {
    std::vector<Variant> values;  // current values, storage form (FieldValue.h)
    // Values as the database holds them, kept at the first cached change (most rows never have one).
    std::unique_ptr<std::vector<Variant>> original;
    UpdateStatus status = UpdateStatus::Unmodified;

    // Values the database holds for this row (what OLD_ parameters bind).
    const std::vector<Variant>& databaseValues() const { return original ? *original : values; }
    void keepOriginal() { original = std::make_unique<std::vector<Variant>>(values); }
};

} // namespace data
KW_NS_END
