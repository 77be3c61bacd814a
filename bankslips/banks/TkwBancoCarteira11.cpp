/*
 * Takes the digit straight from the title's padded fields, while the free field goes through
 * Entradas and hands its account to the shared campoLivreAgenciaCarteira builder.
 */
#include "bankslips/banks/TkwBancoCarteira11.h"

#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBancoCarteira11::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    return digitoBase7ComP(fit(ATitulo.Carteira, 2) + fit(ATitulo.NossoNumero, 11));
}

QString TkwBancoCarteira11::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    return campoLivreAgenciaCarteira(e, e.Conta());
}

}  // namespace boleto
KW_NS_END
