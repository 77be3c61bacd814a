#pragma once
// Raised when a form's design data cannot be loaded or wired: the message names the form and the
// component, property or handler at fault.
#include "platform/common/Namespace.h"

#include <QString>

#include <stdexcept>

KW_NS_BEGIN
namespace ui {

class FormLoadError : public std::runtime_error {
public:
    FormLoadError(const QString& form, const QString& detail)
        : std::runtime_error(QStringLiteral("Form %1: %2").arg(form, detail).toStdString())
    {
    }
};

} // namespace ui
KW_NS_END
