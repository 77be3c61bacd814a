#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/banks/TkwBanco104.h"
#include "bankslips/banks/TkwBanco341.h"
#include "bankslips/banks/TkwBanco653.h"

KW_NS_BEGIN
namespace boleto {

// The three banks whose collection files the set knows, with their file operations. They take the
// place of the plain bank classes under the same class names.

class TkwBanco341Arquivos : public TkwBanco341 {
public:
    bool GerarRemessa(TkwCobranca& ACobranca, QStringList& Remessa) const override;
    bool LerRetorno(TkwCobranca& ACobranca, const QStringList& Retorno) const override;
};

class TkwBanco653Arquivos : public TkwBanco653 {
public:
    bool GerarRemessa(TkwCobranca& ACobranca, QStringList& Remessa) const override;
    bool LerRetorno(TkwCobranca& ACobranca, const QStringList& Retorno) const override;
};

// Bank 104 chooses CNAB240 or CNAB400 by the collection's layout (remittance) or by the width of
// the first line (return).
class TkwBanco104Arquivos : public TkwBanco104 {
public:
    bool GerarRemessa(TkwCobranca& ACobranca, QStringList& Remessa) const override;
    bool LerRetorno(TkwCobranca& ACobranca, const QStringList& Retorno) const override;
};

// Registers the three classes above under "TkwBanco104", "TkwBanco341" and "TkwBanco653", after
// registerBanks() (which it calls first). A second call does nothing.
void registerCollectionFileBanks();

}  // namespace boleto
KW_NS_END
