#pragma once
#include "platform/common/Namespace.h"

#include <QString>

KW_NS_BEGIN
namespace boleto {

// A text of fixed capacity (state code, postal code): a longer value is cut to the capacity.
template <int Capacity>
class FixedText {
public:
    FixedText() = default;
    FixedText(const QString& value) : value_(value.left(Capacity)) {}  // NOLINT: assigned like a string
    FixedText& operator=(const QString& value) { value_ = value.left(Capacity); return *this; }
    operator const QString&() const { return value_; }
    const QString& text() const { return value_; }
    bool operator==(const FixedText&) const = default;

private:
    QString value_;
};

using TEstado = FixedText<2>;
using TCEP = FixedText<8>;

// An address.
struct TkwEndereco {
    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    TEstado Estado;
    TCEP CEP;
    QString EMail;

    void Assign(const TkwEndereco& AEndereco) { *this = AEndereco; }
};

}  // namespace boleto
KW_NS_END
