/*
 * Builds bank 356's free field and slip, both of which carry a modulo 10 digit beside the account.
 * The nosso número digit is a separate calculation in a shared helper, and the slip prints the
 * number without it.
 */
#include "bankslips/banks/TkwBanco356.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco356::GetNomeBanco() const { return QStringLiteral("Banco Real ABN AMRO"); }

namespace {
// The digit beside the account: modulo 10 of the nosso número (at width n), agency and account.
QString digitoConta(const Entradas& e, int larguraNossoNumero) {
    // The number comes first, then agency and account, so the input is 24 digits long at width 13
    // and 18 at width 7.
    return digit(Modulo10(fit(e.NN(), larguraNossoNumero) + fit(e.Ag(), 4) + fit(e.Conta(), 7)));
}
}  // namespace

QString TkwBanco356::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    return digitoNossoNumeroAgenciaConta(Entradas(ATitulo));
}

QString TkwBanco356::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    // Width 13 matches the number that closes this 4+7+1+13 field of 25 positions.
    return fit(e.Ag(), 4) + fit(e.Conta(), 7) + digitoConta(e, 13) + fit(e.NN(), 13);
}

void TkwBanco356::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    // Width 7 matches the nosso número as printed on the next line.
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'/' + fit(e.Conta(), 7) + u'-' + digitoConta(e, 7);
    campos.ANossoNumero = fit(e.NN(), 7);
    campos.ACarteira = fit(e.Cart(), 2);
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = e.Uso().trimmed();
}

}  // namespace boleto
KW_NS_END
