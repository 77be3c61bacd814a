#pragma once
#include "platform/common/Namespace.h"

#include <QString>

KW_NS_BEGIN
namespace boleto {

// Fits a text into a fixed-width field: upper-cased, trimmed, characters outside the allowed set
// folded to their unaccented capital (or a blank), then the first (left-aligned) or last width
// characters, padded with fill (a fill that is not a digit or ASCII letter becomes a blank).
QString FormatarCampo(const QString& text, int width, bool leftAligned, QChar fill);

// The text formatted by an edit mask ("!000\.000\.000\-00;0; " and the like; text::EditMask).
QString FormatarMascara(const QString& mask, const QString& text);

// The masks of the printed slip: a person's and a company's taxpayer number, and the postal code.
inline constexpr const char* kMascaraCPF = "!000\\.000\\.000\\-00;0; ";
inline constexpr const char* kMascaraCNPJ = "!00\\.000\\.000\\/0000\\-00;0; ";
inline constexpr const char* kMascaraCEP = "00000\\-000;0; ";

// The text from its first minus sign or digit 1-9 on; empty when there is none.
QString RemoverZerosEsquerda(const QString& text);

}  // namespace boleto
KW_NS_END
