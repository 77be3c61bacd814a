#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 347 (refuses collection files; its return refusal speaks of the remittance file).
class TkwBanco347 : public TkwBancoBase {
public:
    TkwBanco347() : TkwBancoBase(QStringLiteral("347"), ArquivosBanco::RecusadosComoRemessa) {}
    KW_REGRAS_BANCO
};

}  // namespace boleto
KW_NS_END
