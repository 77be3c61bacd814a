#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 004 (refuses collection files).
class TkwBanco004 : public TkwBancoBase {
public:
    TkwBanco004() : TkwBancoBase(QStringLiteral("004")) {}
    KW_REGRAS_BANCO
};

}  // namespace boleto
KW_NS_END
