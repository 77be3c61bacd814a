/*
 * Applies bank 033's rules, where the length of the nosso número selects its width for the check
 * digit and the printed text. The free field has room for 12 digits in either case.
 */
#include "bankslips/banks/TkwBanco033.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco033::GetNomeBanco() const { return QStringLiteral("Santander"); }

namespace {
// A nosso número longer than 7 characters is used at 12 digits, otherwise at 7.
bool nossoNumeroLongo(const Entradas& e) { return e.NN().size() > 7; }
// "1234567" stays at seven digits, while "12345678" becomes "000012345678".
QString nossoNumero(const Entradas& e) { return nossoNumeroLongo(e) ? fit(e.NN(), 12) : fit(e.NN(), 7); }
}  // namespace

QString TkwBanco033::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    return digit(Modulo11(nossoNumero(Entradas(ATitulo)), 9));
}

QString TkwBanco033::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    const QString nn = nossoNumeroLongo(e) ? fit(e.NN(), 12) : QStringLiteral("00000") + fit(e.NN(), 7);
    // 1 + 7 + 12 + 1 + 1 + 3 = 25 characters; the five zeros put before a short number keep this
    // sum.
    return u'9' + fit(e.Ced(), 7) + nn + CalcularDigitoNossoNumero(ATitulo) + u'0' + fit(e.Cart(), 3);
}

void TkwBanco033::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    // A payee code longer than seven characters is printed at nine, while the free field takes its
    // rightmost seven.
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'/' + fit(e.Ced(), e.Ced().size() > 7 ? 9 : 7);
    campos.ANossoNumero = nossoNumero(e) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    campos.ACarteira = fit(e.Cart(), 3);
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = e.Uso().trimmed();
}

}  // namespace boleto
KW_NS_END
