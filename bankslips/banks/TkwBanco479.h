#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 479 (refuses collection files).
class TkwBanco479 : public TkwBancoBase {
public:
    TkwBanco479() : TkwBancoBase(QStringLiteral("479")) {}
    KW_REGRAS_BANCO
};

}  // namespace boleto
KW_NS_END
