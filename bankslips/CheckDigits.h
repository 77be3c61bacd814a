#pragma once
#include "platform/common/Namespace.h"

#include <QString>

KW_NS_BEGIN
namespace boleto {

// The check-digit routines of the bank rules. Every digit string must hold decimal digits only:
// any other character raises BoletoError ("'x' is not a valid integer value").

// Weights 2, 1, 2, ... from the right, products' digits summed; 10 - sum mod 10, 0 for 0.
int Modulo10(const QString& digits);
// Weights 2 .. base from the right, cycling; remainder (flag) or the digit 11 - r (0 for 10 or 11).
int Modulo11(const QString& digits, int base = 9, bool remainder = false);
// Weights 2 .. 9; 0 when r is 0 or 1, otherwise 11 - r.
int Modulo11Simples(const QString& digits);
// The i-th digit times the i-th weight of "019731973197319731973", sum mod 10 (at most 21 digits).
int Modulo10Pesos1973(const QString& digits);
// Modulo11's sum; remainder (flag), or 1 for r = 0, 0 for r = 1, 11 - r otherwise.
int Modulo11Safra(const QString& digits, int base = 9, bool remainder = false);

// Bank 021's key digits.
int Modulo10ASBACE(const QString& digits);
int Modulo11ASBACE(const QString& digits, int& primeiro);
QString DigitosChaveASBACE(const QString& digits);

// Bank 756's digit: agency:4, client code:10 and number:7 weighted 3, 1, 9, 7 from the left.
int CalcularDigitoSicoob(const QString& agencia, const QString& cliente, const QString& numero);

}  // namespace boleto
KW_NS_END
