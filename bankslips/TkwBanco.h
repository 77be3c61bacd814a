#pragma once
#include "platform/common/Namespace.h"

#include <QString>

KW_NS_BEGIN
namespace boleto {

// A reference to a bank by its three-digit code. The bank's own behaviour lives in its registered
// bank class (TkwBancoBase), reached through the code.
class TkwBanco {
public:
    const QString& Codigo() const { return codigo_; }
    // Normalises to three digits ("1" -> "001", "12345" -> "345"); "", "0" and "000" give an empty code.
    void SetCodigo(const QString& value);

    // The code's check digit (modulo 11, base 9); empty when the code is empty.
    QString Digito() const;
    // The bank's display name, from its bank class; raises when no class serves the code.
    QString Nome() const;

    void Assign(const TkwBanco& ABanco) { SetCodigo(ABanco.Codigo()); }

private:
    QString codigo_;
};

}  // namespace boleto
KW_NS_END
