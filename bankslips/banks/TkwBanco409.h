#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 409 (refuses collection files).
class TkwBanco409 : public TkwBancoBase {
public:
    TkwBanco409() : TkwBancoBase(QStringLiteral("409")) {}
    KW_REGRAS_BANCO
};

}  // namespace boleto
KW_NS_END
