/*
 * Fills the printed slip fields for bank 224 from a title; the nosso número digit comes from the
 * inherited CalcularDigitoNossoNumero.
 */
#include "bankslips/banks/TkwBanco224.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco224::GetNomeBanco() const { return QStringLiteral("BANCO FIBRA"); }

void TkwBanco224::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    // The DCC digit follows the nine-wide payee code with no hyphen, while the nosso número below
    // puts one before its digit.
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'/' + fit(e.Ced(), 9) + e.DCC();
    campos.ANossoNumero = fit(e.Ag(), 4) + u'/' + fit(e.Cart(), 3) + u'/' + fit(e.NN(), 10) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    campos.ACarteira = fit(e.Cart(), 3);
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = e.Uso();
}

}  // namespace boleto
KW_NS_END
