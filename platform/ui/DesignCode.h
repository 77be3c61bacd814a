#pragma once
// A design tree in a compact binary form, so that a form built from a design embedded at build time
// reads no YAML text: the build's binding generator encodes each merged design, the form runtime
// decodes it into the same node tree the YAML parser would give (scalars stay text).
//
//   node   := 'm' count (scalar node)*count   -- a map, in its order
//           | 's' count node*count            -- a sequence
//           | 'v' length byte*length          -- a scalar
//           | 'n'                             -- null
//   count and length: unsigned LEB128
#include "platform/common/Namespace.h"

#include <yaml-cpp/yaml.h>

#include <stdexcept>
#include <string>
#include <string_view>

KW_NS_BEGIN
namespace ui {

std::string encodeDesign(const YAML::Node& node);

// Throws std::invalid_argument on data that is cut short or has an unknown tag.
YAML::Node decodeDesign(std::string_view data);

} // namespace ui
KW_NS_END
