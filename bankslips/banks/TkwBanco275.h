#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 275 (refuses collection files).
class TkwBanco275 : public TkwBancoBase {
public:
    TkwBanco275() : TkwBancoBase(QStringLiteral("275")) {}
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const override;
    void FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const override;
};

}  // namespace boleto
KW_NS_END
