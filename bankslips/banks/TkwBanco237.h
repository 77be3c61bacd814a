#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 237 (without collection files).
class TkwBanco237 : public TkwBancoBase {
public:
    TkwBanco237() : TkwBancoBase(QStringLiteral("237"), ArquivosBanco::Nenhum) {}
    KW_REGRAS_BANCO
};

}  // namespace boleto
KW_NS_END
