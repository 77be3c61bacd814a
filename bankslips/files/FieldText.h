#pragma once
#include "platform/common/Namespace.h"

#include <QString>

KW_NS_BEGIN
namespace boleto {

// Fits a value into a fixed-width field by the set's field-formatting rule (FormatarCampo): cleaned,
// upper-cased, accents folded, then cut or padded to exactly width characters.
QString fitField(const QString& text, int width, bool leftAligned, QChar fill);

}  // namespace boleto
KW_NS_END
