/*
 * Writes bank 653's free field and slip, neither of which shows the modulo 10 digit that
 * CalcularDigitoNossoNumero returns.
 */
#include "bankslips/banks/TkwBanco653.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco653::GetNomeBanco() const { return QStringLiteral("Banco Indusval S. A. - Voiter"); }

QString TkwBanco653::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    return digit(Modulo10(fit(ATitulo.NossoNumero, 8)));
}

QString TkwBanco653::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    // The barcode identifies the payee by CodigoEmpresaBanco, while the slip prints e.Ced(); the
    // widths 5+8+8+4 give 25 positions.
    return QStringLiteral("30000") + fit(e.NN(), 8) + fit(e.cedente.CodigoEmpresaBanco, 8) + QStringLiteral("0000");
}

void TkwBanco653::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'/' + fit(e.Ced(), 9) + u'-' + e.DCC();
    campos.ANossoNumero = fit(e.NN(), 8);
    campos.ACarteira = fit(e.Cart(), 3);
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = e.Uso().trimmed();
}

}  // namespace boleto
KW_NS_END
