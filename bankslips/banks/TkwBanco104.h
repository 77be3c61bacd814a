#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 104 (collection files: see below).
// Remittance and return files come from the collection-file code, which registers a subclass.
class TkwBanco104 : public TkwBancoBase {
public:
    TkwBanco104() : TkwBancoBase(QStringLiteral("104")) {}
    KW_REGRAS_BANCO
};

}  // namespace boleto
KW_NS_END
