#pragma once
// Text of a value in a grid cell or footer: the display pattern (number or date) when there is one,
// otherwise the value's plain text as the ERP shows it (decimal comma, "dd/mm/yyyy"); a text laid
// into the edit mask when there is one.
#include "platform/data/FieldType.h"
#include "platform/data/Variant.h"

#include <QString>

KW_NS_BEGIN
namespace grid {

QString cellText(const data::Variant& value, data::FieldType type, const QString& displayFormat, const QString& editMask = {});

// A typed cell text as a value of the field's type (numbers with a decimal comma, dates
// "dd/mm/yyyy [hh:nn[:ss]]"); an empty text is null. Throws text::ConvertError for a text that is
// no value of that type (an integer field refuses decimals).
data::Variant parseCellText(const QString& text, data::FieldType type);

} // namespace grid
KW_NS_END
