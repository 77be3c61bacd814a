/*
 * Derives bank 479's modulo 11 digit and places it after the number in both the free field and the
 * slip.
 */
#include "bankslips/banks/TkwBanco479.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco479::GetNomeBanco() const { return QStringLiteral("Bank Boston"); }

QString TkwBanco479::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    // The digit covers the number at width eight, although barcode and slip carry it at 14.
    return digit(Modulo11(fit(ATitulo.NossoNumero, 8), 9));
}

QString TkwBanco479::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    // The parts 9+14+1+1 fill the 25 positions.
    return fit(e.Ced(), 9) + fit(e.NN(), 14) + CalcularDigitoNossoNumero(ATitulo) + u'8';
}

void TkwBanco479::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = e.Ag() + u'/' + e.Ced();
    campos.ANossoNumero = fitBlank(e.NN(), 14) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    campos.ACarteira = fitLeft(e.Cart(), 3);
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = e.Uso().trimmed();
}

}  // namespace boleto
KW_NS_END
