#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 356 (refuses collection files).
class TkwBanco356 : public TkwBancoBase {
public:
    TkwBanco356() : TkwBancoBase(QStringLiteral("356")) {}
    KW_REGRAS_BANCO
};

}  // namespace boleto
KW_NS_END
