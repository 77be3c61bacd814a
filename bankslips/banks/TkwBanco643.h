#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/banks/TkwBancoConvenio.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 643 (refuses collection files).
class TkwBanco643 : public TkwBancoConvenio {
public:
    TkwBanco643() : TkwBancoConvenio(QStringLiteral("643")) {}
    QString GetNomeBanco() const override;
    void FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const override;
};

}  // namespace boleto
KW_NS_END
