#pragma once
// Rows as a query fetched them, kept compact: one run of bytes per row in large shared blocks,
// each value a one-byte tag and the fewest bytes that hold it (small integers take two bytes, a
// null one). A value is decoded when it is read, so a row costs what its data weighs, not a boxed
// value per column.
#include "platform/data/RawValue.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

KW_NS_BEGIN
namespace data {

// One packed row: its bytes live in the RowStore that made it.
class PackedRow {
public:
    PackedRow() = default;
    explicit operator bool() const { return bytes_ != nullptr; }
    int columnCount() const { return columns_; }
    // The value of a column (Null past the last one); texts point into the store.
    RawValue raw(int column) const;

private:
    friend class RowStore;
    PackedRow(const std::byte* bytes, int columns) : bytes_(bytes), columns_(columns) {}
    const std::byte* bytes_ = nullptr;
    int columns_ = 0;
};

class RowStore {
public:
    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    // Builds a row value by value, then keeps it.
    void beginRow() { scratch_.clear(); columns_ = 0; }
    void add(const RawValue& value);
    PackedRow endRow();

    // Forgets every row (their PackedRows dangle).
    void clear();
    // Bytes held, for measurements.
    std::size_t bytesHeld() const { return blocks_.size() * kBlockSize + oversized_; }

private:
    static constexpr std::size_t kBlockSize = 256 * 1024;
    const std::byte* keep(const std::string& bytes);

    std::string scratch_;
    int columns_ = 0;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;  // shared, kBlockSize each
    std::size_t used_ = kBlockSize;                      // in the last block; full when there is none
    std::vector<std::unique_ptr<std::byte[]>> large_;   // rows too wide to share a block
    std::size_t oversized_ = 0;                          // their bytes
};

} // namespace data
KW_NS_END
