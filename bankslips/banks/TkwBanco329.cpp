/*
 * Fills the printed slip for bank 329, with the nosso número digit inherited from the base class.
 */
#include "bankslips/banks/TkwBanco329.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco329::GetNomeBanco() const { return QStringLiteral("QI SCD"); }

void TkwBanco329::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'/' + cedenteLargura7(e.Ced()) + u'-' + e.DCC();
    // left(11) keeps the first eleven characters of a longer number, so "123456789012" prints as
    // "12345678901" before its digit.
    campos.ANossoNumero = fit(e.NN().left(11), 11) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    campos.ACarteira = fit(e.Cart(), 3);
    campos.AEspecieDocumento = QStringLiteral("DM");
    usoLargura7(e, campos);
}

}  // namespace boleto
KW_NS_END
