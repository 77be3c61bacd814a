#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 001 (refuses collection files).
class TkwBanco001 : public TkwBancoBase {
public:
    TkwBanco001() : TkwBancoBase(QStringLiteral("001")) {}
    KW_REGRAS_BANCO
};

}  // namespace boleto
KW_NS_END
