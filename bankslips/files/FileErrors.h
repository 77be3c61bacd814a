#pragma once
#include "platform/common/Namespace.h"

#include <QString>

KW_NS_BEGIN
namespace boleto {

// Every failure of the collection files is the bank-slip set's general exception with a
// Portuguese text; this is the one place that raises it for the files.
[[noreturn]] void throwFileError(const QString& message);

// "Arquivo <name>, linha <n>" (or "Linha <n>" when the file has no name): the start of every message
// about a malformed line of a return file.
QString lineReference(const QString& fileName, int lineNumber);

}  // namespace boleto
KW_NS_END
