/*
 * Lays out the free field and the slip for bank 347 around one shared modulo 10 digit. That digit,
 * from digitoCampoLivre, stands in the barcode and beside the payee code on the slip, so both must
 * keep using the same helper.
 */
#include "bankslips/banks/TkwBanco347.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco347::GetNomeBanco() const { return QStringLiteral("SUDAMERIS"); }

namespace {
// The digit between the payee code and the nosso número.
QString digitoCampoLivre(const Entradas& e) {
    return digit(Modulo10(fit(e.NN(), 13) + fit(e.Ag(), 4) + fit(e.Ced(), 7)));
}

// Both variants of a kind share one code, and a kind without a case gives an empty string, leaving
// the slip's field blank.
QString especie(TEspecieDocumento kind) {
    using E = TEspecieDocumento;
    switch (kind) {
    case E::edDuplicataMercantil: case E::edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case E::edDuplicataServico: case E::edDuplicataServicoIndicacao: return QStringLiteral("08");
    case E::edNotaSeguro: return QStringLiteral("03");
    case E::edRecibo: return QStringLiteral("05");
    default: return QString();
    }
}
}  // namespace

QString TkwBanco347::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    // This modulo 11 digit over carteira and six positions of the number is separate from
    // digitoCampoLivre; the slip prints the number without it.
    return digit(Modulo11(fit(ATitulo.Carteira, 2) + fit(ATitulo.NossoNumero, 6), 9));
}

QString TkwBanco347::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    // The widths 4+7+1+13 total 25.
    return fit(e.Ag(), 4) + fit(e.Ced(), 7) + digitoCampoLivre(e) + fit(e.NN(), 13);
}

void TkwBanco347::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'.' + fit(e.Ced(), 7) + u'.' + digitoCampoLivre(e);
    campos.ANossoNumero = fit(e.NN(), 13);
    campos.ACarteira = fitLeft(e.Cart(), 2);
    campos.AEspecieDocumento = especie(ATitulo.EspecieDocumento);
    campos.AUsoBanco = e.Uso().trimmed();
}


}  // namespace boleto
KW_NS_END
