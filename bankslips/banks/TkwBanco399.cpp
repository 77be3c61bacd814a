/*
 * Handles bank 399's titles in two forms, registered and not, which differ in check digit, free
 * field and slip. CobrancaRegistrada selects the form, and the non-registered barcode also relies
 * on the title's DataJuliana.
 */
#include "bankslips/banks/TkwBanco399.h"

#include "bankslips/CheckDigits.h"

#include <algorithm>
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco399::GetNomeBanco() const { return QStringLiteral("HSBC"); }

namespace {
bool registrada(const TkwTitulo& t) { return t.CobrancaRegistrada != 0; }

// Account and digit: Conta:5 DC:2, or for correspondent 637 with a one-character digit Conta:6 DC.
QString contaComDigito(const Entradas& e, const QString& separador) {
    if (e.Corr() == u"637")
        return e.DC().size() == 1 ? fit(e.Conta(), 6) + separador + e.DC() : fit(e.Conta(), 5) + separador + e.DC();
    return fit(e.Conta(), 5) + separador + fit(e.DC(), 2);
}
}  // namespace

QString TkwBanco399::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    // Registered numbers are fitted to ten and use base 7; the others go in at their own length
    // with base 9.
    if (registrada(ATitulo)) return digit(Modulo11(fit(ATitulo.NossoNumero, 10), 7));
    return digit(Modulo11(ATitulo.NossoNumero, 9));
}

QString TkwBanco399::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    if (registrada(ATitulo))
        return fit(e.NN(), 10) + digit(Modulo11(fit(e.NN(), 10), 7)) + fit(e.Ag(), 4) + contaComDigito(e, QString()) +
               QStringLiteral("001");
    // The last three characters are dropped; max keeps the length at zero for shorter numbers,
    // since left() with a negative length returns the whole string.
    const QString semUltimos3 = e.NN().left(std::max<qsizetype>(0, e.NN().size() - 3));
    return fit(e.Ced(), 7) + fit(semUltimos3, 13) + fit(ATitulo.DataJuliana, 4) + u'2';
}

void TkwBanco399::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    campos.AEspecieDocumento.clear();
    // Without the value 1, the remaining fields stay as the caller passed them.
    if (ATitulo.CobrancaRegistrada != 1) return;
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'/' + contaComDigito(e, QStringLiteral("-"));
    campos.ANossoNumero = fit(e.NN(), 10) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    campos.AUsoBanco = e.Uso().trimmed();
}

// 31 December 2024 is day 366, giving 3664; 1 January 2025 gives 15, which the free field fits to
// four positions.
int TkwBanco399::DataJuliano(const QDate& DT) const { return DT.dayOfYear() * 10 + DT.year() % 10; }

}  // namespace boleto
KW_NS_END
