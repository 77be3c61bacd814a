/*
 * Raises file failures as BoletoError and builds the line reference that opens their messages,
 * leaving out an empty file name.
 */
#include "bankslips/files/FileErrors.h"

#include "bankslips/BoletoError.h"

KW_NS_BEGIN
namespace boleto {

void throwFileError(const QString& message) { throw BoletoError(message); }

QString lineReference(const QString& fileName, int lineNumber) {
    return fileName.isEmpty() ? QStringLiteral("Linha %1").arg(lineNumber)
                              : QStringLiteral("Arquivo %1, linha %2").arg(fileName).arg(lineNumber);
}

}  // namespace boleto
KW_NS_END
