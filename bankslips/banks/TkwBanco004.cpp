/*
 * Applies bank 004's rules, with a nosso número of seven digits throughout. Its check digit goes
 * both into the free field and onto the slip, so the two agree.
 */
#include "bankslips/banks/TkwBanco004.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco004::GetNomeBanco() const { return QStringLiteral("BANCO DO NORDESTE"); }

QString TkwBanco004::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    return digit(Modulo11(fit(ATitulo.NossoNumero, 7), 9));
}

QString TkwBanco004::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    // 4 + 7 + 1 + 7 + 1 + 2 + 3 = 25 characters. Fitting DC to width 1 puts "0" where the account
    // has no digit, which keeps the later fields in place.
    return fit(e.Ag(), 4) + fit(e.Conta(), 7) + fit(e.DC(), 1) + fit(e.NN(), 7) +
           fit(CalcularDigitoNossoNumero(ATitulo), 1) + fit(e.Cart(), 2) + QStringLiteral("000");
}

void TkwBanco004::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'-' + e.DAg() + u'/' + fit(e.Ced(), 7) + u'-' + e.DCC();
    campos.ANossoNumero = fit(e.NN(), 7) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    campos.ACarteira = fit(e.Cart(), 2);
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = e.Uso().trimmed();
}

}  // namespace boleto
KW_NS_END
