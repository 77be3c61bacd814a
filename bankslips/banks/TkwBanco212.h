#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/banks/TkwBancoConvenio.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 212 (refuses collection files).
class TkwBanco212 : public TkwBancoConvenio {
public:
    TkwBanco212() : TkwBancoConvenio(QStringLiteral("212")) {}
    QString GetNomeBanco() const override;
    void FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const override;

protected:
    // Bank 246 prints its slips as this bank does.
    explicit TkwBanco212(const QString& codigo) : TkwBancoConvenio(codigo) {}
};

}  // namespace boleto
KW_NS_END
