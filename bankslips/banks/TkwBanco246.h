#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/banks/TkwBanco212.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 246 (refuses collection files): those of bank 212 under its own name.
class TkwBanco246 : public TkwBanco212 {
public:
    TkwBanco246() : TkwBanco212(QStringLiteral("246")) {}
    QString GetNomeBanco() const override;
};

}  // namespace boleto
KW_NS_END
