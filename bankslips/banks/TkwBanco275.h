#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 275 (refuses collection files).
class TkwBanco275 : public TkwBancoBase {
public:
    TkwBanco275() : TkwBancoBase(QStringLiteral("275")) {}
    KW_REGRAS_BANCO
};

}  // namespace boleto
KW_NS_END
