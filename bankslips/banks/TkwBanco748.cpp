/*
 * Computes bank 748's check digits and uses them in the free field and on the slip. The nosso
 * número digit is built first from agency, posto, payee and number; the free field embeds it and
 * then adds a digit over its own content.
 */
#include "bankslips/banks/TkwBanco748.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco748::GetNomeBanco() const { return QStringLiteral("SICREDI"); }

namespace {
// The payee code at 5 digits, or the account's when the payee code is all zeros.
QString cedenteOuConta(const Entradas& e) {
    const QString ced = fit(e.Ced(), 5);
    return ced == u"00000" ? fit(e.Conta(), 5) : ced;
}
}  // namespace

QString TkwBanco748::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    // The order and widths 4+2+5+8 give 19 digits; the payee part uses the same fallback as the
    // barcode.
    return digit(Modulo11(fit(e.Ag(), 4) + fit(e.Posto(), 2) + cedenteOuConta(e) + fit(e.NN(), 8), 9));
}

QString TkwBanco748::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    const QChar tipo = ATitulo.CobrancaRegistrada == 1 ? u'1' : u'3';
    // The number and its digit share nine positions, so these parts come to 24 and the closing
    // digit makes 25.
    const QString t = tipo + fit(e.Cart(), 1) + fit(e.NN() + CalcularDigitoNossoNumero(ATitulo), 9) + fit(e.Ag(), 4) +
                      fit(e.Posto(), 2) + cedenteOuConta(e) + QStringLiteral("10");
    return t + digit(Modulo11(t, 9));
}

void TkwBanco748::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'.' + e.Posto() + u'.' + fit(e.Ced(), 5);
    campos.ANossoNumero =
        fit(e.NN().left(2), 2) + u'/' + fit(e.NN().mid(2, 6), 6) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    campos.ACarteira = fit(e.Cart(), 3);
    campos.AEspecieDocumento = QStringLiteral("DM");
    usoLargura7(e, campos);
}

}  // namespace boleto
KW_NS_END
