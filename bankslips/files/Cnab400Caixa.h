/*
 * Declares the two directions of bank 104's exchange: a collection turned into remittance lines,
 * and return lines turned back into the collection's data.
 */
#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwBancoBase.h"

#include <QStringList>

KW_NS_BEGIN
namespace boleto {

struct TkwCobranca;

// Bank 104's own 400-character layout.
bool GerarRemessaCNAB400Caixa(const TkwBancoBase& banco, TkwCobranca& ACobranca, QStringList& Remessa);
bool LerRetornoCNAB400Caixa(const TkwBancoBase& banco, TkwCobranca& ACobranca, const QStringList& Retorno);

}  // namespace boleto
KW_NS_END
