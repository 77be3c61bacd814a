/*
 * Packs fetched rows into memory blocks, each value as a tag byte followed by just the bytes it
 * needs. add appends one value after another to scratch_, endRow copies the finished row into a
 * block and hands out a PackedRow pointing at it, and raw decodes a column on demand. There is no
 * table of offsets, so columns must be added in order, and reading walks past the earlier ones.
 * Rows point into the store and are void after clear.
 */
#include "platform/data/RowStore.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

KW_NS_BEGIN
namespace data {

namespace {

// Tags of a packed value. Whole reals that fit 32 bits are kept as integers: they read back the
// same in every field type (the storage form makes a double of a Float field's integer anyway).
enum Tag : std::uint8_t { Null, Int8, Int16, Int32, Int64, Real, ShortText, Text, Blob };

template <typename T>
void put(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// Packed values sit at any offset, and memcpy avoids the alignment that a direct cast would need.
template <typename T>
T get(const std::byte*& at)
{
    T value;
    std::memcpy(&value, at, sizeof(T));
    at += sizeof(T);
    return value;
}

// Picks the narrowest width that holds the value: with its tag, 100 takes 2 bytes, 300 takes 3,
// 70000 takes 5, and a value beyond 32 bits takes 9.
void putInteger(std::string& out, std::int64_t v)
{
    if (v >= std::numeric_limits<std::int8_t>::min() && v <= std::numeric_limits<std::int8_t>::max()) {
        out.push_back(static_cast<char>(Int8));
        put(out, static_cast<std::int8_t>(v));
    } else if (v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max()) {
        out.push_back(static_cast<char>(Int16));
        put(out, static_cast<std::int16_t>(v));
    } else if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
        out.push_back(static_cast<char>(Int32));
        put(out, static_cast<std::int32_t>(v));
    } else {
        out.push_back(static_cast<char>(Int64));
        put(out, v);
    }
}

bool wholeInt32(double d)
{
    // The range test comes first and also turns NaN away. Minus zero stays a double, as an integer
    // would lose its sign.
    return d >= std::numeric_limits<std::int32_t>::min() && d <= std::numeric_limits<std::int32_t>::max() && std::trunc(d) == d
           && !(d == 0 && std::signbit(d));
}

// Steps over one value; returns its tag.
Tag skip(const std::byte*& at)
{
    // The sizes here must match what add writes and raw reads, or the columns after this one are
    // misread.
    const auto tag = static_cast<Tag>(*at++);
    switch (tag) {
    case Null: break;
    case Int8: at += 1; break;
    case Int16: at += 2; break;
    case Int32: at += 4; break;
    case Int64:
    case Real: at += 8; break;
    // The position is on the length byte, so for "abc" it moves 1 + 3.
    case ShortText: at += 1 + static_cast<std::uint8_t>(*at); break;
    case Text:
    case Blob: {
        const auto size = get<std::uint32_t>(at);
        at += size;
        break;
    }
    }
    return tag;
}

} // namespace

void RowStore::add(const RawValue& value)
{
    ++columns_;
    switch (value.kind) {
    case RawValue::Kind::Null: scratch_.push_back(static_cast<char>(Null)); break;
    case RawValue::Kind::Integer: putInteger(scratch_, value.integer); break;
    case RawValue::Kind::Real:
        if (wholeInt32(value.real)) {
            putInteger(scratch_, static_cast<std::int64_t>(value.real));
        } else {
            scratch_.push_back(static_cast<char>(Real));
            put(scratch_, value.real);
        }
        break;
    case RawValue::Kind::Text:
        // A length up to 255 fits one byte; longer text takes four.
        if (value.size < 256) {
            scratch_.push_back(static_cast<char>(ShortText));
            scratch_.push_back(static_cast<char>(static_cast<std::uint8_t>(value.size)));
        } else {
            scratch_.push_back(static_cast<char>(Text));
            put(scratch_, static_cast<std::uint32_t>(value.size));
        }
        scratch_.append(value.bytes, static_cast<std::size_t>(value.size));
        break;
    case RawValue::Kind::Blob:
        scratch_.push_back(static_cast<char>(Blob));
        put(scratch_, static_cast<std::uint32_t>(value.size));
        scratch_.append(value.bytes, static_cast<std::size_t>(value.size));
        break;
    }
}

PackedRow RowStore::endRow() { return PackedRow(keep(scratch_), columns_); }

const std::byte* RowStore::keep(const std::string& bytes)
{
    // Rows above a quarter block go elsewhere, so the tail left unused when a shared block is full
    // stays below a quarter of it.
    if (bytes.size() > kBlockSize / 4) {
        // A very wide row gets a block of its own, kept apart from the shared ones.
        auto own = std::make_unique<std::byte[]>(bytes.size());
        std::memcpy(own.get(), bytes.data(), bytes.size());
        oversized_ += bytes.size();
        const std::byte* at = own.get();
        large_.push_back(std::move(own));
        return at;
    }
    if (used_ + bytes.size() > kBlockSize) {
        // Blocks are not resized: growing blocks_ moves the pointers to them, not the bytes, so
        // rows already handed out stay valid.
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(kBlockSize));
        used_ = 0;
    }
    std::byte* at = blocks_.back().get() + used_;
    std::memcpy(at, bytes.data(), bytes.size());
    used_ += bytes.size();
    return at;
}

void RowStore::clear()
{
    blocks_.clear();
    large_.clear();
    // Counts as a full block, so the next row allocates one before blocks_.back() is used.
    used_ = kBlockSize;
    oversized_ = 0;
}

RawValue PackedRow::raw(int column) const
{
    RawValue v;
    // A column out of range reads as null, as does a row without bytes.
    if (!bytes_ || column < 0 || column >= columns_) return v;
    const std::byte* at = bytes_;
    for (int c = 0; c < column; ++c) skip(at);
    const auto tag = static_cast<Tag>(*at++);
    switch (tag) {
    case Null: break;
    case Int8: v.kind = RawValue::Kind::Integer; v.integer = get<std::int8_t>(at); break;
    case Int16: v.kind = RawValue::Kind::Integer; v.integer = get<std::int16_t>(at); break;
    case Int32: v.kind = RawValue::Kind::Integer; v.integer = get<std::int32_t>(at); break;
    case Int64: v.kind = RawValue::Kind::Integer; v.integer = get<std::int64_t>(at); break;
    case Real: v.kind = RawValue::Kind::Real; v.real = get<double>(at); break;
    case ShortText:
        v.kind = RawValue::Kind::Text;
        v.size = static_cast<std::uint8_t>(*at++);
        // Points into the store without a terminator, so it is to be used with size and before the
        // store is cleared.
        v.bytes = reinterpret_cast<const char*>(at);
        break;
    case Text:
    case Blob: {
        v.kind = tag == Text ? RawValue::Kind::Text : RawValue::Kind::Blob;
        v.size = static_cast<int>(get<std::uint32_t>(at));
        v.bytes = reinterpret_cast<const char*>(at);
        break;
    }
    }
    return v;
}

} // namespace data
KW_NS_END
