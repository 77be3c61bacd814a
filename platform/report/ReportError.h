#pragma once
// The error the report layer raises: a file that cannot be written, a field a report names that its
// dataset lacks, a printer that fails.
#include "platform/common/Namespace.h"

#include <QString>

#include <stdexcept>

KW_NS_BEGIN
namespace report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace report
KW_NS_END
