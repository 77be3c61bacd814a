/*
 * Takes the digit from digitoAgenciaCarteira10 in both methods, so barcode and slip agree;
 * 4+3+7+10 positions and a one-character digit make 25.
 */
#include "bankslips/banks/TkwBancoConvenio.h"

#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBancoConvenio::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    return digitoAgenciaCarteira10(Entradas(ATitulo));
}

QString TkwBancoConvenio::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    return fit(e.Ag(), 4) + fit(e.Cart(), 3) + fit(e.Conv(), 7) + fit(e.NN(), 10) + digitoAgenciaCarteira10(e);
}

}  // namespace boleto
KW_NS_END
