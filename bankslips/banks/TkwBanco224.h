#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/banks/TkwBancoConvenio.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 224 (without collection files).
class TkwBanco224 : public TkwBancoConvenio {
public:
    TkwBanco224() : TkwBancoConvenio(QStringLiteral("224"), ArquivosBanco::Nenhum) {}
    QString GetNomeBanco() const override;
    void FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const override;
};

}  // namespace boleto
KW_NS_END
