#pragma once
// The tests write the system's texts (captions, messages, data) as UTF-8 literals, as the sources do.
#include "platform/text/Utf8.h"

namespace kw::testing {

inline QString U(const char* texto) { return text::S(texto); }

} // namespace kw::testing
