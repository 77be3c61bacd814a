#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 748 (without collection files).
class TkwBanco748 : public TkwBancoBase {
public:
    TkwBanco748() : TkwBancoBase(QStringLiteral("748"), ArquivosBanco::Nenhum) {}
    KW_REGRAS_BANCO
};

}  // namespace boleto
KW_NS_END
