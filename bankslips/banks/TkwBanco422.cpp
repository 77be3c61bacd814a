/*
 * Produces bank 422's free field and slip, both ending the eight-wide nosso número with the digit
 * from CalcularDigitoNossoNumero.
 */
#include "bankslips/banks/TkwBanco422.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco422::GetNomeBanco() const { return QStringLiteral("Banco Safra"); }

QString TkwBanco422::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    // Bank 237 repeats this calculation, width and base included, for titles of correspondent 422,
    // so the two need to stay in step.
    return digit(Modulo11Safra(fit(ATitulo.NossoNumero, 8), 9));
}

QString TkwBanco422::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    // The widths 1+5+8+1+8+1+1 give 25 positions, with constants at both ends.
    return u'7' + fit(e.Ag(), 5) + fit(e.Conta(), 8) + fit(e.DCC(), 1) + fit(e.NN(), 8) +
           fit(CalcularDigitoNossoNumero(ATitulo), 1) + u'2';
}

void TkwBanco422::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 5) + u'/' + fit(e.Ced(), 8) + u'-' + fit(e.DCC(), 1);
    campos.ANossoNumero = fit(e.NN(), 8) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    campos.ACarteira = fit(e.Cart(), 2);
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = e.Uso().trimmed();
}

}  // namespace boleto
KW_NS_END
