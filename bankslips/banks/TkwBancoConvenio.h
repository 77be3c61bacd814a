#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// Banks whose nosso-número digit is the modulo 10 of Ag:4 Cart:3 NN:10 and whose free field is
// Ag:4 Cart:3 Conv:7 NN:10 followed by that digit (212, 224, 246, 604, 643 and 707).
class TkwBancoConvenio : public TkwBancoBase {
public:
    using TkwBancoBase::TkwBancoBase;
    QString CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const override;
};

}  // namespace boleto
KW_NS_END
