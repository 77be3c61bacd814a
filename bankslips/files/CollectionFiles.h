#pragma once
#include "platform/common/Namespace.h"
#include "bankslips/TkwCobranca.h"

#include <QStringList>

KW_NS_BEGIN
namespace boleto {

// The collection's file operations (TkwCobranca.GerarRemessa / LerRetorno). The bank is found by
// name ("TkwBanco" + code) in the bank registry; the bank class builds or parses the lines.

// Builds the remittance of all titles with the bank of the first title and saves it under
// NomeArquivo; true when the file was written.
bool GerarRemessa(TkwCobranca& ACobranca);

// Reads the return file NomeArquivo into Titulos; false for a file of fewer than three lines or a
// bank that has no return reader. A failed read raises and leaves Titulos as they were.
bool LerRetorno(TkwCobranca& ACobranca);

// The same reading over lines already loaded (NomeArquivo only names the file in messages).
bool LerRetornoLinhas(TkwCobranca& ACobranca, const QStringList& Retorno);

}  // namespace boleto
KW_NS_END
