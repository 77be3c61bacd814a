#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 356 (refuses collection files).
class TkwBanco356 : public TkwBancoBase {
public:
    TkwBanco356() : TkwBancoBase(QStringLiteral("356")) {}
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const override;
    void FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const override;
};

}  // namespace boleto
KW_NS_END
