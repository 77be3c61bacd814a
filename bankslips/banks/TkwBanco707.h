#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/banks/TkwBancoConvenio.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 707 (without collection files).
class TkwBanco707 : public TkwBancoConvenio {
public:
    TkwBanco707() : TkwBancoConvenio(QStringLiteral("707"), ArquivosBanco::Nenhum) {}
    QString GetNomeBanco() const override;
    void FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const override;
};

}  // namespace boleto
KW_NS_END
