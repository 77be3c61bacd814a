#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 422 (refuses collection files).
class TkwBanco422 : public TkwBancoBase {
public:
    TkwBanco422() : TkwBancoBase(QStringLiteral("422")) {}
    KW_REGRAS_BANCO
};

}  // namespace boleto
KW_NS_END
