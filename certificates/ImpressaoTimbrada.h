#pragma once
// The firm-header certificates and transit guides: paper with the firm's own printed header and
// captions, on which the printers place values only. Each page has an item area and a document
// block below it; after the rows come a filler line, the observation and the final block.
#include "certificates/RegrasImpressao.h"

#include <QDate>

KW_NS_BEGIN
namespace certificados {

// The billing date of the company (KORVO_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO); the workstation's
// date when the package gives no date. A failing query is raised, not taken for "no date".
QDate DataFaturamento(int empresa);

// Argument: the address of the host's variable that holds the certificate screen.
void ImprimeCertificadoPirulo(void* endereco);
void ImprimeCertificadoPiruloNorte(void* endereco);
void ImprimeCertificadoHarnox(void* endereco);
void ImprimeGuiaPiruloNorte(void* endereco);
void ImprimeGuiaHarnox(void* endereco);
void ImprimeGuiaPirulo(void* endereco);
void ImprimeGuiaLumbria(void* endereco);
void ImprimeGuiaZanquil(void* endereco);
void ImprimeCertificadoTremal(void* endereco);
void ImprimeCertificadoTremalPara(void* endereco);
void ImprimeCertificadoRuvexa(void* endereco);
void ImprimeGuiaTremal(void* endereco);
void ImprimeGuiaTremalPara(void* endereco);

} // namespace certificados
KW_NS_END
