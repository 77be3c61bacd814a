#pragma once
#include "platform/common/Namespace.h"

#include <QString>

#include <stdexcept>

KW_NS_BEGIN
namespace boleto {

// The exception of the collection files: a Portuguese message for the user.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

}  // namespace boleto
KW_NS_END
