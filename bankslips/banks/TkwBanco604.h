#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/banks/TkwBancoConvenio.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 604 (refuses collection files; its return refusal speaks of the remittance file).
class TkwBanco604 : public TkwBancoConvenio {
public:
    TkwBanco604() : TkwBancoConvenio(QStringLiteral("604"), ArquivosBanco::RecusadosComoRemessa) {}
    QString GetNomeBanco() const override;
    void FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const override;
};

}  // namespace boleto
KW_NS_END
