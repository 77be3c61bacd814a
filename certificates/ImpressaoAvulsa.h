#pragma once
// The loose certificate and transit guide: documents typed by hand on the loose-certificate
// screen (no orders, no lots), printed at fixed places of the form on the screen's RDprint1.
#include "certificates/TF_CertificadoInspecao.h"
#include "platform/common/Namespace.h"

#include <QString>

KW_NS_BEGIN
namespace certificados {

// Line-break removal of the loose screen: each carriage return or line feed among the first N
// letters, N the length of the text without blanks and control letters at both ends, becomes a
// blank; the length stays.
QString RetiraQuebraLinhaAvulsa(const QString& texto);

// Argument: the address of the host's variable that holds the loose-certificate screen.
void ImprimeGuiaAvulsoHarnox(void* endereco);
void ImprimeCertificadoAvulsoHarnox(void* endereco);

} // namespace certificados
KW_NS_END
