#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 453 (refuses collection files).
class TkwBanco453 : public TkwBancoBase {
public:
    TkwBanco453() : TkwBancoBase(QStringLiteral("453")) {}
    KW_REGRAS_BANCO
};

}  // namespace boleto
KW_NS_END
