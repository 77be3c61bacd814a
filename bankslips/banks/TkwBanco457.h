#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/banks/TkwBancoCarteira11.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 457 (without collection files).
class TkwBanco457 : public TkwBancoCarteira11 {
public:
    TkwBanco457() : TkwBancoCarteira11(QStringLiteral("457"), ArquivosBanco::Nenhum) {}
    QString GetNomeBanco() const override;
    void FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const override;
};

}  // namespace boleto
KW_NS_END
