/*
 * Applies bank 001's rules, which depend on the length of the agreement code: with seven
 * characters the nosso número has 17 digits, otherwise 11. The check digit, the free field and the
 * printed text all follow that same choice.
 */
#include "bankslips/banks/TkwBanco001.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco001::GetNomeBanco() const { return QStringLiteral("Banco do Brasil SA"); }

namespace {
// The length is taken as stored, so a blank in the code counts as a character.
bool convenio7(const Entradas& e) { return e.Conv().size() == 7; }
QString nossoNumero(const Entradas& e) { return convenio7(e) ? fit(e.NN(), 17) : fit(e.NN(), 11); }
}  // namespace

QString TkwBanco001::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    return digit(Modulo11(nossoNumero(Entradas(ATitulo)), 9));
}

QString TkwBanco001::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    // 6 + 17 + 2 = 25 characters; the other form reaches 25 as 11 + 4 + 8 + 2, with agency and
    // payee code.
    if (convenio7(e)) return QStringLiteral("000000") + fit(e.NN(), 17) + fit(e.Cart(), 2);
    return fit(e.NN(), 11) + fit(e.Ag(), 4) + fit(e.Ced(), 8) + fit(e.Cart(), 2);
}

void TkwBanco001::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'-' + e.DAg() + u'/' + fit(e.Ced(), 8) + u'-' + e.DCC();
    campos.ANossoNumero = nossoNumero(e);
    // This setting affects the printed number only; the free field carries no such digit in either
    // form.
    if (e.conta.ImprimirDigitoBoleto == 1) campos.ANossoNumero += u'-' + CalcularDigitoNossoNumero(ATitulo);
    campos.ACarteira = fit(e.Cart(), 2);
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = e.Uso().trimmed();
}

}  // namespace boleto
KW_NS_END
