/*
 * Gives bank 212's name and printed texts; the check digit it prints is inherited from
 * TkwBancoConvenio.
 */
#include "bankslips/banks/TkwBanco212.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco212::GetNomeBanco() const { return QStringLiteral(" Banco Original S/A"); }

void TkwBanco212::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 5) + u'/' + fit(e.Ced(), 8) + e.DCC();
    // The agency has four digits here but five in the field above: "123" appears as "0123" and as
    // "00123".
    campos.ANossoNumero = fit(e.Ag(), 4) + fit(e.DAg(), 1) + u'/' + fit(e.Cart(), 3) + u'/' + fit(e.NN(), 10) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    campos.ACarteira = fit(e.Cart(), 3);
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = e.Uso().trimmed();
}

}  // namespace boleto
KW_NS_END
