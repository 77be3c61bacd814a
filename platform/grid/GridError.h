#pragma once
// An error of the grid layer (export refused or failed); what() is the text shown to the user.
#include "platform/common/Namespace.h"

#include <QString>

#include <stdexcept>

KW_NS_BEGIN
namespace grid {

class GridError : public std::runtime_error {
public:
    explicit GridError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace grid
KW_NS_END
