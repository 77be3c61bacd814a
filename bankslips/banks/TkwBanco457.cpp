/*
 * Fills the printed slip for bank 457, with the nosso número digit inherited from the base class.
 */
#include "bankslips/banks/TkwBanco457.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco457::GetNomeBanco() const { return QStringLiteral("UY3"); }

void TkwBanco457::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'-' + e.DAg() + u'/' + cedenteLargura7(e.Ced()) + u'-' + e.DCC();
    // Carteira and number at widths 2 and 11 follow the same layout as bank 237's slip without a
    // special rule.
    campos.ANossoNumero = fit(e.Cart(), 2) + u'/' + fit(e.NN(), 11) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    campos.ACarteira = fit(e.Cart(), 2);
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = e.Uso();
}

}  // namespace boleto
KW_NS_END
