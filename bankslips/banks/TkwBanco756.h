#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 756 (without collection files).
class TkwBanco756 : public TkwBancoBase {
public:
    TkwBanco756() : TkwBancoBase(QStringLiteral("756"), ArquivosBanco::Nenhum) {}
    KW_REGRAS_BANCO
};

}  // namespace boleto
KW_NS_END
