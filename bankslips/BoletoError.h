#pragma once
#include "platform/common/Namespace.h"

#include <QString>

#include <stdexcept>

KW_NS_BEGIN
namespace boleto {

// The bank-slip set's general exception: a Portuguese message for the user.
class BoletoError : public std::runtime_error {
public:
    explicit BoletoError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

}  // namespace boleto
KW_NS_END
