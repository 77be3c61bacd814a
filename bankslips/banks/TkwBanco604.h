#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 604 (refuses collection files).
class TkwBanco604 : public TkwBancoBase {
public:
    TkwBanco604() : TkwBancoBase(QStringLiteral("604")) {}
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const override;
    void FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const override;
    // Its return refusal speaks of the remittance file.
    bool LerRetorno(TkwCobranca& ACobranca, const QStringList& Retorno) const override;
};

}  // namespace boleto
KW_NS_END
