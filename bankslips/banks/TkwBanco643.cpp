/*
 * Fills the printed slip for bank 643, with the nosso número digit inherited from the base class.
 */
#include "bankslips/banks/TkwBanco643.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco643::GetNomeBanco() const { return QStringLiteral("Banco Pine S/A"); }

void TkwBanco643::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'/' + fit(e.Ced(), 7);
    // The digit follows the ten-wide number directly, with no hyphen, and the payee code above has
    // no digit.
    campos.ANossoNumero = fit(e.Ag(), 4) + u'/' + fit(e.Cart(), 3) + u'/' + fit(e.NN(), 10) + CalcularDigitoNossoNumero(ATitulo);
    campos.ACarteira = fit(e.Cart(), 3);
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = e.Uso();
}

}  // namespace boleto
KW_NS_END
