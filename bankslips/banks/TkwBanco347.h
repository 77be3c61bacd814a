#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 347 (refuses collection files).
class TkwBanco347 : public TkwBancoBase {
public:
    TkwBanco347() : TkwBancoBase(QStringLiteral("347")) {}
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const override;
    void FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const override;
    // Its return refusal speaks of the remittance file.
    bool LerRetorno(TkwCobranca& ACobranca, const QStringList& Retorno) const override;
};

}  // namespace boleto
KW_NS_END
