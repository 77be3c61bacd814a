#pragma once
// The tests' texts in the system's language: captions, messages and data are written as UTF-8
// literals in the sources.
#include <QString>

namespace kw::testing {

inline QString U(const char* text) { return QString::fromUtf8(text); }

} // namespace kw::testing
