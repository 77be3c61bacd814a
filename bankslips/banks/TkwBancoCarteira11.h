#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// Banks whose nosso-número digit comes from the modulo 11 base 7 of Cart:2 NN:11 ("P" for a
// remainder of 1) and whose free field is Ag:4 Cart:2 NN:11 Conta:7 "0" (329 and 457).
class TkwBancoCarteira11 : public TkwBancoBase {
public:
    using TkwBancoBase::TkwBancoBase;
    QString CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const override;
};

}  // namespace boleto
KW_NS_END
