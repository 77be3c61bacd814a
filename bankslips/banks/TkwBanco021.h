#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 021 (refuses collection files).
class TkwBanco021 : public TkwBancoBase {
public:
    TkwBanco021() : TkwBancoBase(QStringLiteral("021")) {}
    KW_REGRAS_BANCO
};

}  // namespace boleto
KW_NS_END
