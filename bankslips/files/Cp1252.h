#pragma once
#include "platform/common/Namespace.h"

#include <QByteArray>
#include <QString>

KW_NS_BEGIN
namespace boleto {

// The collection files travel in the Windows ANSI code page (1252). Qt's core converter knows only
// the UTF forms and Latin-1, and 1252 differs from Latin-1 only in the 32 codes 0x80-0x9F.
QByteArray encodeCp1252(const QString& text);   // characters outside the code page become '?'
QString decodeCp1252(const QByteArray& bytes);

}  // namespace boleto
KW_NS_END
