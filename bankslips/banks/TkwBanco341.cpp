/*
 * Computes the modulo 10 digits of bank 341 and places them in the free field and on the slip. The
 * file-local digitoNossoNumero serves the public digit method, the barcode and the slip, so the
 * three cannot drift apart.
 */
#include "bankslips/banks/TkwBanco341.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco341::GetNomeBanco() const { return QStringLiteral("Banco Itaú S.A."); }

namespace {
QString digitoNossoNumero(const Entradas& e) {
    // Agency 1234, account 56789, carteira 109 and number 00000001 give the input
    // "12345678910900000001"; the order matters because modulo 10 weighs digits by position.
    return digit(Modulo10(fit(e.Ag(), 4) + fit(e.Conta(), 5) + fit(e.Cart(), 3) + fit(e.NN(), 8)));
}
}  // namespace

QString TkwBanco341::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    return digitoNossoNumero(Entradas(ATitulo));
}

QString TkwBanco341::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    const QString digitoAgenciaConta = digit(Modulo10(fit(e.Ag(), 4) + fit(e.Conta(), 5)));
    // The parts 3+8+1+4+5+1+3 make 25 positions; the second digit covers agency and account alone.
    return fit(e.Cart(), 3) + fit(e.NN(), 8) + digitoNossoNumero(e) + fit(e.Ag(), 4) + fit(e.Conta(), 5) +
           digitoAgenciaConta + QStringLiteral("000");
}

void TkwBanco341::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'/' + fit(e.Ced(), 5) + u'-' + e.DCC();
    campos.ANossoNumero = fit(e.Cart(), 3) + u'/' + fit(e.NN(), 8) + u'-' + digitoNossoNumero(e);
    campos.ACarteira = fit(e.Cart(), 3);
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = e.Uso().trimmed();
}

}  // namespace boleto
KW_NS_END
