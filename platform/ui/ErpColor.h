#pragma once
// The ERP's colours as the screens give them: names (clNavy, clWindow, clBtnFace, ...), numbers
// (the platform's 0x00BBGGRR form, as 6956042 or 16762052) or any name or #rrggbb Qt knows.
#include "platform/common/Namespace.h"

#include <QColor>
#include <QString>

KW_NS_BEGIN
namespace ui {

QColor erpColor(const QString& name);
QColor erpColor(int bgr);

} // namespace ui
KW_NS_END
