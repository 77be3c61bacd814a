#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

KW_NS_BEGIN
namespace boleto {

// The rules of bank 748 (without collection files).
class TkwBanco748 : public TkwBancoSemArquivos {
public:
    TkwBanco748() : TkwBancoSemArquivos(QStringLiteral("748")) {}
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const override;
    void FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const override;
};

}  // namespace boleto
KW_NS_END
