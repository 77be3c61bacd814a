#pragma once
// The system's own texts (captions, messages, SQL with accented words) are written in the sources as
// UTF-8 literals; S makes the QString of one.
#include "platform/common/Namespace.h"

#include <QString>

KW_NS_BEGIN
namespace text {

inline QString S(const char* texto) { return QString::fromUtf8(texto); }

} // namespace text
KW_NS_END
