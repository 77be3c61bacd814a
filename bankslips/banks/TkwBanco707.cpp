/*
 * Fills the printed slip for bank 707, with the nosso número digit inherited from the base class.
 */
#include "bankslips/banks/TkwBanco707.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco707::GetNomeBanco() const { return QStringLiteral("DAYCOVAL"); }

void TkwBanco707::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'-' + e.DAg() + u'/' + fit(e.Ced(), 7) + u'-' + e.DCC();
    // Agency 1234 with digit 5 opens this field as "12345/", while the agency field above writes
    // "1234-5/".
    campos.ANossoNumero = fit(e.Ag(), 4) + e.DAg() + u'/' + fit(e.Cart(), 3) + u'/' + fit(e.NN(), 10) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    campos.ACarteira = fit(e.Cart(), 3);
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = e.Uso();
}

}  // namespace boleto
KW_NS_END
