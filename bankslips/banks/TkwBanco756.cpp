/*
 * Supplies bank 756's check digit, 25-character barcode free field and printed slip fields. One
 * digit method feeds both the barcode and the slip, so the two cannot disagree.
 */
#include "bankslips/banks/TkwBanco756.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/FieldFormat.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco756::GetNomeBanco() const { return QStringLiteral("SICOOB"); }

namespace {
// The payee code without its leading zeros, at 6 digits.
QString cliente(const Entradas& e) { return fit(RemoverZerosEsquerda(e.Ced()), 6); }
}  // namespace

QString TkwBanco756::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    // The payee code enters at 9 digits plus its own digit here, whereas the free field and the
    // slip use the 6-digit form from cliente.
    return digit(CalcularDigitoSicoob(fit(e.Ag(), 4), fit(e.Ced(), 9) + fit(e.DCC(), 1), fit(e.NN(), 7)));
}

QString TkwBanco756::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    // The widths 1+4+2+6+1+7+1+3 add up to 25, so widening one part means narrowing another.
    return fit(e.Cart(), 1) + fit(e.Ag(), 4) + fit(e.Cart(), 2) + cliente(e) + fit(e.DCC(), 1) + fit(e.NN(), 7) +
           fit(CalcularDigitoNossoNumero(ATitulo), 1) + fitLeftZero(ATitulo.Parcela, 3);
}

void TkwBanco756::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'/' + cliente(e) + e.DCC();
    campos.ANossoNumero = fit(e.NN(), 7);
    // Only the exact value 1 prints the digit; otherwise the bare 7-digit number stands.
    if (e.conta.ImprimirDigitoBoleto == 1) campos.ANossoNumero += u'-' + CalcularDigitoNossoNumero(ATitulo);
    campos.ACarteira = fit(e.Cart(), 1);
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = e.Uso().trimmed();
}

}  // namespace boleto
KW_NS_END
