/*
 * Computes two chained modulo 11 digits for bank 409 and writes them in the free field and on the
 * slip. The nosso número digit must come first, because digitoFinal takes it as part of its own
 * input.
 */
#include "bankslips/banks/TkwBanco409.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco409::GetNomeBanco() const { return QStringLiteral("UNIBANCO"); }

namespace {
// The digit after the nosso número's own: modulo 11 base 9 of "1" NN:10 DV.
QString digitoFinal(const Entradas& e, const QString& dv) { return digit(Modulo11(u'1' + fit(e.NN(), 10) + dv, 9)); }
}  // namespace

QString TkwBanco409::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    return digit(Modulo11(fit(ATitulo.NossoNumero, 10), 9));
}

QString TkwBanco409::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    const QString dv = CalcularDigitoNossoNumero(ATitulo);
    // A due date of 5 March 2024 becomes 240305; a title without a valid date gets the fixed
    // 991230, which keeps the six positions filled.
    const QString vencimento = ATitulo.DataVencimento.isValid() ? ATitulo.DataVencimento.toString(QStringLiteral("yyMMdd"))
                                                                : QStringLiteral("991230");
    // The parts 2+6+4+1+10+1+1 make 25 positions.
    return QStringLiteral("04") + vencimento + fit(e.Ag(), 4) + fit(e.DAg(), 1) + fit(e.NN(), 10) + dv +
           digitoFinal(e, dv);
}

void TkwBanco409::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    const QString dv = CalcularDigitoNossoNumero(ATitulo);
    campos.AAgenciaCodigoCedente =
        fitBlank(e.Ag(), 4) + u'-' + fit(e.DAg(), 1) + u'/' + fit(e.Ced(), 6) + u'-' + fit(e.DCC(), 1);
    campos.ANossoNumero = QStringLiteral("1/") + fit(e.NN(), 10) + dv + u'/' + digitoFinal(e, dv);
    campos.ACarteira = fitLeft(e.Cart(), 3);
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = e.Uso().trimmed();
}

}  // namespace boleto
KW_NS_END
