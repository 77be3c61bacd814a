#pragma once
// A text that is no number or no date, or a format pattern this layer cannot render.
#include "platform/common/Namespace.h"

#include <stdexcept>
#include <string>

KW_NS_BEGIN
namespace text {

class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace text
KW_NS_END
