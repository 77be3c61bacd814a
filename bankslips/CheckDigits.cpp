/*
 * Computes check digits by weighting each digit, summing the results and reducing the sum modulo
 * 10 or 11. The variants differ in their weights and in what they return for the remainders that
 * leave no single digit. Conversion goes through digitValue, so a non-digit raises before a result
 * is returned. DigitosChaveASBACE chains two of the routines, and the second may change the digit
 * the first produced.
 */
#include "bankslips/CheckDigits.h"

#include "bankslips/BoletoError.h"
#include "bankslips/FieldFormat.h"

KW_NS_BEGIN
namespace boleto {

namespace {

int digitValue(QChar c) {
    if (c < u'0' || c > u'9') throw BoletoError(QStringLiteral("'%1' is not a valid integer value").arg(c));
    return c.unicode() - u'0';
}

// Weights 2 .. base from the rightmost digit leftwards, cycling back to 2 after the base.
int modulo11Sum(const QString& digits, int base) {
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digitValue(digits[i]) * weight;
        weight = weight >= base ? 2 : weight + 1;
    }
    return sum;
}

// The test keeps a multiple of 10 from giving 10: a sum of 20 gives 0, a sum of 27 gives 3.
int tensComplement(int sum) { return sum % 10 == 0 ? 0 : 10 - sum % 10; }

}  // namespace

int Modulo10(const QString& digits) {
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const int product = digitValue(digits[i]) * weight;
        // A two-digit product counts as the sum of its digits: 7 * 2 = 14 adds 1 + 4 = 5.
        sum += product / 10 + product % 10;
        weight = 3 - weight;
    }
    return tensComplement(sum);
}

int Modulo11(const QString& digits, int base, bool remainder) {
    const int r = modulo11Sum(digits, base) % 11;
    if (remainder) return r;
    // Remainders 0 and 1 give 11 and 10 here, and both end up as 0. For "001" the sum is 2, so the
    // digit is 9.
    const int d = 11 - r;
    return d >= 10 ? 0 : d;
}

int Modulo11Simples(const QString& digits) {
    const int r = modulo11Sum(digits, 9) % 11;
    return r <= 1 ? 0 : 11 - r;
}

int Modulo10Pesos1973(const QString& digits) {
    static const QString weights = QStringLiteral("019731973197319731973");
    if (digits.size() > weights.size())
        throw BoletoError(QStringLiteral("'%1' tem mais de 21 dígitos").arg(digits));
    int sum = 0;
    // Weights are matched from the left, so leading zeros change the result, and the first digit
    // has weight 0 and never counts.
    for (qsizetype i = 0; i < digits.size(); ++i) sum += digitValue(digits[i]) * digitValue(weights[i]);
    return sum % 10;
}

int Modulo11Safra(const QString& digits, int base, bool remainder) {
    const int r = modulo11Sum(digits, base) % 11;
    if (remainder) return r;
    if (r == 0) return 1;
    if (r == 1) return 0;
    return 11 - r;
}

int Modulo10ASBACE(const QString& digits) {
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const int product = digitValue(digits[i]) * weight;
        // For products from 10 to 18, subtracting 9 equals adding the two digits: 14 gives 5.
        sum += product > 9 ? product - 9 : product;
        weight = 3 - weight;
    }
    return tensComplement(sum);
}

int Modulo11ASBACE(const QString& digits, int& primeiro) {
    // A remainder of 1 gives no digit: the first digit moves on (9 wraps to 0) until it differs.
    for (;;) {
        const int r = Modulo11(digits + QString::number(primeiro), 7, true);
        if (r != 1) return r == 0 ? 0 : 11 - r;
        // The appended digit has weight 2, so adding one turns remainder 1 into 3, and wrapping
        // from 9 to 0 turns it into 5. One retry is therefore enough.
        primeiro = primeiro >= 9 ? 0 : primeiro + 1;
    }
}

QString DigitosChaveASBACE(const QString& digits) {
    int primeiro = Modulo10ASBACE(digits);
    // Must run before the digits are joined, because it can change primeiro through the reference.
    const int segundo = Modulo11ASBACE(digits, primeiro);
    return QString::number(primeiro) + QString::number(segundo);
}

int CalcularDigitoSicoob(const QString& agencia, const QString& cliente, const QString& numero) {
    static const int kWeights[] = {3, 1, 9, 7};
    const QString digits = FormatarCampo(agencia, 4, false, u'0') + FormatarCampo(cliente, 10, false, u'0') +
                           FormatarCampo(numero, 7, false, u'0');
    int sum = 0;
    // Padding gives 21 digits, so each part keeps the same weights however short the input was.
    for (qsizetype i = 0; i < digits.size(); ++i) sum += digitValue(digits[i]) * kWeights[i % 4];
    const int d = 11 - sum % 11;
    return d >= 10 ? 0 : d;
}

}  // namespace boleto
KW_NS_END
