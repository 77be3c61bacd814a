/*
 * Computes bank 745's digit, free field and slip, identifying the payee by the agreement code
 * e.Conv() in both outputs.
 */
#include "bankslips/banks/TkwBanco745.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco745::GetNomeBanco() const { return QStringLiteral("CITIBANK"); }

QString TkwBanco745::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    return digit(Modulo11Simples(fit(ATitulo.NossoNumero, 11)));
}

QString TkwBanco745::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    // Trimming before fitting keeps stray spaces out of the nine positions; 1+3+9+11+1 makes 25.
    return u'3' + fit(e.Cart(), 3) + fit(e.Conv().trimmed(), 9) + fit(e.NN(), 11) + CalcularDigitoNossoNumero(ATitulo);
}

void TkwBanco745::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'/' + fit(e.Conv().trimmed(), 9);
    // The slip prints ten positions of the number, but its digit is computed over eleven.
    campos.ANossoNumero = fit(e.NN(), 10) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    // Kinds other than these two leave the field as the caller passed it.
    if (ATitulo.EspecieDocumento == TEspecieDocumento::edDuplicataMercantil)
        campos.AEspecieDocumento = QStringLiteral("DM");
    else if (ATitulo.EspecieDocumento == TEspecieDocumento::edDuplicataMercantialIndicacao)
        campos.AEspecieDocumento = QStringLiteral("DMI");
    campos.AUsoBanco = e.Uso().trimmed();
}

}  // namespace boleto
KW_NS_END
