#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 745 (refuses collection files).
class TkwBanco745 : public TkwBancoBase {
public:
    TkwBanco745() : TkwBancoBase(QStringLiteral("745")) {}
    KW_REGRAS_BANCO
};

}  // namespace boleto
KW_NS_END
