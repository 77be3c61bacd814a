#pragma once
// One row of a dataset, with what the update cache needs to write it back. A row read from the
// database stays packed (RowStore.h) until it is changed; then its values are held one by one.
#include "platform/data/RowStore.h"
#include "platform/data/Variant.h"

#include <memory>
#include <vector>

KW_NS_BEGIN
namespace data {

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };

struct Record {
    // Current values, storage form (FieldValue.h); empty while the row is as it was fetched.
    std::vector<Variant> values;
    PackedRow packed;  // the row as fetched
    // Values as the database holds them, kept at the first cached change (most rows never have one).
    std::unique_ptr<std::vector<Variant>> original;
    UpdateStatus status = UpdateStatus::Unmodified;

    bool unpacked() const { return !values.empty() || !packed; }
};

} // namespace data
KW_NS_END
