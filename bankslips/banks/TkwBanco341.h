#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 341 (collection files: see below).
// Remittance and return files come from the collection-file code, which registers a subclass.
class TkwBanco341 : public TkwBancoBase {
public:
    TkwBanco341() : TkwBancoBase(QStringLiteral("341")) {}
    KW_REGRAS_BANCO
};

}  // namespace boleto
KW_NS_END
