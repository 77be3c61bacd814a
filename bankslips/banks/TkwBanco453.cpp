/*
 * Builds bank 453's check digit, free field and slip. The contract identifies the payee in the
 * digit and the barcode, while the slip shows the account type, account and digit.
 */
#include "bankslips/banks/TkwBanco453.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco453::GetNomeBanco() const { return QStringLiteral("BANCO RURAL"); }

namespace {
// The contract: type:2, number:7 and digit:1.
QString contrato(const Entradas& e) {
    return fit(e.conta.TipoContrato, 2) + fit(e.conta.NumeroContrato, 7) + fit(e.conta.DigitoContrato, 1);
}
}  // namespace

QString TkwBanco453::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    // The input is 21 digits: agency 4, contract 10 and number 7.
    const int r = Modulo10Pesos1973(fit(e.Ag(), 4) + contrato(e) + fit(e.NN(), 7));
    // A remainder of 3 gives 7; zero is handled apart because 10 - 0 would need two characters.
    return digit(r == 0 ? 0 : 10 - r);
}

QString TkwBanco453::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    // The agency takes three positions here, against four in the digit, so that 1+3+10+7+1+3 comes
    // to 25.
    return u'0' + fit(e.Ag(), 3) + contrato(e) + fit(e.NN(), 7) + fit(CalcularDigitoNossoNumero(ATitulo), 1) +
           QStringLiteral("000");
}

void TkwBanco453::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente =
        fit(e.Ag(), 4) + u' ' + fit(e.conta.TipoConta, 2) + u'.' + fit(e.Conta(), 7) + u'-' + e.DC();
    campos.ANossoNumero = fit(e.NN(), 7) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    campos.ACarteira = QStringLiteral("CV");
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = fit(e.Uso(), 10);
}

}  // namespace boleto
KW_NS_END
