/*
 * Applies bank 275's layouts to a title: a shared helper computes the nosso número digit, which
 * the slip prints, while the free field carries the account's own digit instead.
 */
#include "bankslips/banks/TkwBanco275.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco275::GetNomeBanco() const { return QStringLiteral("Banco Real S.A."); }

QString TkwBanco275::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    return digitoNossoNumeroAgenciaConta(Entradas(ATitulo));
}

QString TkwBanco275::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    // The parts 4+7+1+13 fill the 25 free field positions.
    return fit(e.Ag(), 4) + fit(e.Conta(), 7) + fit(e.DC(), 1) + fit(e.NN(), 13);
}

void TkwBanco275::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'/' + fit(e.Conta(), 7) + u'-' + e.DC();
    // The slip shows the number at 15, wider than the 13 positions it has in the barcode.
    campos.ANossoNumero = fit(e.NN(), 15) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    campos.ACarteira = fit(e.Cart(), 1);
    campos.AEspecieDocumento.clear();
    campos.AUsoBanco = e.Uso().trimmed();
}

}  // namespace boleto
KW_NS_END
