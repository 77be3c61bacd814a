#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 033 (refuses collection files).
class TkwBanco033 : public TkwBancoBase {
public:
    TkwBanco033() : TkwBancoBase(QStringLiteral("033")) {}
    KW_REGRAS_BANCO
};

}  // namespace boleto
KW_NS_END
