#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/banks/TkwBancoCarteira11.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 329 (without collection files).
class TkwBanco329 : public TkwBancoCarteira11 {
public:
    TkwBanco329() : TkwBancoCarteira11(QStringLiteral("329"), ArquivosBanco::Nenhum) {}
    QString GetNomeBanco() const override;
    void FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const override;
};

}  // namespace boleto
KW_NS_END
