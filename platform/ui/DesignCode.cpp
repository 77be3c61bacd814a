/*
 * Turns a YAML tree into a compact byte string and back. Each node starts with a letter, m, s, v
 * or n for map, sequence, scalar and null; all but null go on with a count and their contents,
 * children depth first. Reader walks the bytes once, in the order encode wrote them, so a new kind
 * of node has to be added on both sides.
 */
#include "platform/ui/DesignCode.h"

KW_NS_BEGIN
namespace ui {

namespace {

void putCount(std::string& out, std::size_t n)
{
    // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes AC 02
    // in hex. The loop runs at least once, so 0 takes one byte.
    do {
        unsigned char byte = n & 0x7f;
        n >>= 7;
        if (n)
            byte |= 0x80;
        out.push_back(static_cast<char>(byte));
    } while (n);
}

void encode(std::string& out, const YAML::Node& node)
{
    switch (node.Type()) {
    case YAML::NodeType::Map:
        out.push_back('m');
        putCount(out, node.size());
        for (const auto& entry : node) {
            encode(out, entry.first);
            encode(out, entry.second);
        }
        break;
    case YAML::NodeType::Sequence:
        out.push_back('s');
        putCount(out, node.size());
        for (const auto& item : node)
            encode(out, item);
        break;
    case YAML::NodeType::Scalar: {
        // Only the text is written; tags and quoting style are not kept.
        const std::string& text = node.Scalar();
        out.push_back('v');
        putCount(out, text.size());
        out += text;
        break;
    }
    default:
        out.push_back('n');
        break;
    }
}

class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}

    YAML::Node node()
    {
        switch (byte()) {
        case 'm': {
            YAML::Node map(YAML::NodeType::Map);
            for (std::size_t n = count(); n > 0; --n) {
                // The key is read in a statement of its own: as two arguments of one call the
                // order of reading would not be fixed.
                YAML::Node key = node();
                map.force_insert(key, node());
            }
            return map;
        }
        case 's': {
            YAML::Node list(YAML::NodeType::Sequence);
            for (std::size_t n = count(); n > 0; --n)
                list.push_back(node());
            return list;
        }
        case 'v': {
            const std::size_t length = count();
            // Compared with the bytes left, since at_ + length could overflow for a huge length.
            if (length > data_.size() - at_)
                bad();
            YAML::Node scalar(std::string(data_.substr(at_, length)));
            at_ += length;
            return scalar;
        }
        case 'n':
            return YAML::Node(YAML::NodeType::Null);
        default:
            bad();
        }
    }

    bool atEnd() const { return at_ == data_.size(); }

private:
    [[noreturn]] static void bad() { throw std::invalid_argument("encoded design is damaged"); }

    unsigned char byte()
    {
        if (at_ >= data_.size())
            bad();
        return static_cast<unsigned char>(data_[at_++]);
    }

    std::size_t count()
    {
        std::size_t n = 0;
        // AC 02 gives 44 + 2 * 128 = 300. A count still unfinished after ten bytes is rejected.
        for (int shift = 0; shift < 64; shift += 7) {
            const unsigned char b = byte();
            n |= std::size_t(b & 0x7f) << shift;
            if (!(b & 0x80))
                return n;
        }
        bad();
    }

    std::string_view data_;
    std::size_t at_ = 0;
};

} // namespace

std::string encodeDesign(const YAML::Node& node)
{
    std::string out;
    encode(out, node);
    return out;
}

YAML::Node decodeDesign(std::string_view data)
{
    Reader reader(data);
    YAML::Node root = reader.node();
    if (!reader.atEnd())
        throw std::invalid_argument("encoded design has trailing data");
    return root;
}

} // namespace ui
KW_NS_END
