/*
 * Applies bank 021's rules, where the free field is the ASBACE key that TkwTitulo::CodigoBarra
 * also stores in ChaveASBACE.
 */
#include "bankslips/banks/TkwBanco021.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco021::GetNomeBanco() const { return QStringLiteral("BANESTES"); }

QString TkwBanco021::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    const QString nn = fit(ATitulo.NossoNumero, 8);
    const QString d1 = digit(Modulo11(nn, 9));
    // The second digit covers the first as well, so the order of the two steps matters.
    return d1 + digit(Modulo11(nn + d1, 10));
}

QString TkwBanco021::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    // The ASBACE key: nosso número, account with its digit, "4" and the bank code, then its two digits.
    const QString key = fit(e.NN(), 8) + fit(e.Conta().left(11) + e.DC(), 11) + u'4' + QStringLiteral("021");
    // The key has 8 + 11 + 1 + 3 = 23 characters, and its two digits bring it to 25. Account
    // "1234567" with digit "8" enters it as "00012345678".
    return key + DigitosChaveASBACE(key);
}

void TkwBanco021::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'/' + fit(e.Ced(), 11) + u'-' + e.DCC();
    campos.ANossoNumero = fit(e.NN(), 8) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    campos.ACarteira = fit(e.Cart(), 2);
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = e.Uso().trimmed();
}

}  // namespace boleto
KW_NS_END
