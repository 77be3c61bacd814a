/*
 * Supplies the fixed-width fields and shared check digits from which the bank classes build their
 * free fields and printed texts. The four fit functions differ only in the alignment flag and fill
 * character they pass to FormatarCampo.
 */
#include "bankslips/banks/RuleFields.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/FieldFormat.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto::regras {

QString fit(const QString& v, int width) { return FormatarCampo(v, width, false, u'0'); }
QString fitBlank(const QString& v, int width) { return FormatarCampo(v, width, false, u' '); }
QString fitLeft(const QString& v, int width) { return FormatarCampo(v, width, true, u' '); }
QString fitLeftZero(const QString& v, int width) { return FormatarCampo(v, width, true, u'0'); }

QString digitoBase7ComP(const QString& s) {
    // With true the raw remainder comes back, not a finished digit. Remainders from 2 up give 9
    // down to 1, so the result is one character.
    const int r = Modulo11(s, 7, true);
    if (r == 1) return QStringLiteral("P");
    if (r == 0) return QStringLiteral("0");
    return digit(11 - r);
}

QString campoLivreAgenciaCarteira(const Entradas& e, const QString& contaOuCedente) {
    // 4 + 2 + 11 + 7 + 1 = 25 characters, the full free field.
    return fit(e.Ag(), 4) + fit(e.Cart(), 2) + fit(e.NN(), 11) + fit(contaOuCedente, 7) + u'0';
}

// "12345" becomes "0012345", while a nine-character code is kept whole.
QString cedenteLargura7(const QString& ced) { return fit(ced, std::max<int>(7, int(ced.size()))); }

QString digitoAgenciaCarteira10(const Entradas& e) {
    return digit(Modulo10(fit(e.Ag(), 4) + fit(e.Cart(), 3) + fit(e.NN(), 10)));
}

QString digitoNossoNumeroAgenciaConta(const Entradas& e) {
    return digit(Modulo10(fit(e.NN(), 15) + fit(e.Ag(), 4) + fit(e.Conta(), 7)));
}

void usoLargura7(const Entradas& e, CamposBoleto& campos) {
    if (!e.Uso().trimmed().isEmpty()) campos.AUsoBanco = fit(e.Uso(), 7);
}

}  // namespace boleto::regras
KW_NS_END
