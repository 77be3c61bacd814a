/*
 * Fills the printed slip for bank 604, with the nosso número digit inherited from the base class.
 */
#include "bankslips/banks/TkwBanco604.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco604::GetNomeBanco() const { return QStringLiteral("BANCO INDUSTRIAL DO BRASIL"); }

void TkwBanco604::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    // Each check digit is fitted to one position and joined without a hyphen, so both sides of the
    // slash keep fixed widths, 5 and 9.
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + fit(e.DAg(), 1) + u'/' + fit(e.Ced(), 8) + fit(e.DCC(), 1);
    campos.ANossoNumero = fit(e.Ag(), 4) + fit(e.DAg(), 1) + u'/' + fit(e.Cart(), 3) + u'/' + fit(e.NN(), 10) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    campos.ACarteira = fit(e.Cart(), 3);
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = e.Uso().trimmed();
}


}  // namespace boleto
KW_NS_END
