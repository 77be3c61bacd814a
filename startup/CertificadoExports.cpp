// The print exports of libpedidoext: each passes the address of the host's variable that holds the
// certificate screen on to its print routine, unchanged. The library's silent abort (a message was
// shown already) leaves as hostapi::AbortSilencioso, the one type host and library both know; every
// other exception leaves as it came.
#include "certificates/ImpressaoAvulsa.h"
#include "certificates/ImpressaoCompacta.h"
#include "certificates/ImpressaoCompleta.h"
#include "certificates/ImpressaoTimbrada.h"
#include "platform/common/Abort.h"

// C linkage exports each name exactly as written, without the C++ encoding of argument types, so a
// lookup by plain name finds it. Default visibility keeps the symbol exported even when the build
// hides symbols by default. C linkage does not change how exceptions travel: they still pass
// through these functions to the caller.
#define KW_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The routine arrives as a plain function pointer, so a print routine must have exactly the form
// void(void*) to be usable here. The address is neither read nor checked on the way; a null one
// reaches the routine as null.
void imprime(void (*rotina)(void*), void* endereco)
{
    try {
        rotina(endereco);
    } catch (const kw::SilentAbort&) {
        // This throws a new object of the shared type. A bare rethrow would let kw::SilentAbort
        // out instead, which the host does not know.
        throw hostapi::AbortSilencioso();
    }
}

} // namespace

using namespace kw::certificados;

// The exports use two spelling styles, and symbol lookup is case-sensitive. The spelling is
// therefore part of the contract with the host: changing one name to match its neighbours would
// make the lookup of the old name fail.
KW_EXPORT void ex_ImpressaoGuiaTransitoVorlazUlvena(void* tela) { imprime(ImprimeGuiaVorlazUlvena, tela); }
KW_EXPORT void ex_impressao_guia_transito_vorlaz_napuru(void* tela) { imprime(ImprimeGuiaVorlazNapuru, tela); }
KW_EXPORT void ex_impressao_guia_transito_vorlaz(void* tela) { imprime(ImprimeGuiaVorlaz, tela); }
KW_EXPORT void ex_impressao_guia_transito_fendolo(void* tela) { imprime(ImprimeGuiaFendolo, tela); }
KW_EXPORT void ex_impressao_certificado_sanitario_ostreva(void* tela) { imprime(ImprimeCertificadoOstreva, tela); }
KW_EXPORT void ex_impressao_certificado_sanitario_cavilo(void* tela) { imprime(ImprimeCertificadoCavilo, tela); }
KW_EXPORT void ex_ImpressaoCertificadoSanitarioVorlazUlvena(void* tela) { imprime(ImprimeCertificadoVorlazUlvena, tela); }
KW_EXPORT void ex_impressao_certificado_sanitario_vorlaz_eltoval(void* tela) { imprime(ImprimeCertificadoVorlazEltoval, tela); }
KW_EXPORT void ex_impressao_certificado_sanitario_vorlaz_napuru(void* tela) { imprime(ImprimeCertificadoVorlazNapuru, tela); }
// The shortest name of this group has a routine of its own and is no fallback for the longer ones.
// Each export is bound to one routine at compile time; nothing is chosen at run time.
KW_EXPORT void ex_impressao_certificado_sanitario_vorlaz(void* tela) { imprime(ImprimeCertificadoVorlaz, tela); }

// Compact forms.
KW_EXPORT void ex_impressao_certificado_sanitario_marundi(void* tela) { imprime(ImprimeCertificadoMarundi, tela); }
KW_EXPORT void ex_impressao_certificado_sanitario_quelfa(void* tela) { imprime(ImprimeCertificadoQuelfa, tela); }
KW_EXPORT void ex_impressao_certificado_sanitario_pexova(void* tela) { imprime(ImprimeCertificadoPexova, tela); }
KW_EXPORT void ex_impressao_certificado_sanitario_dravobeef(void* tela) { imprime(ImprimeCertificadoDravoBeef, tela); }
KW_EXPORT void ex_impressao_certificado_sanitario_oklun_alimentos(void* tela) { imprime(ImprimeCertificadoOklunAlimentos, tela); }
KW_EXPORT void ex_ImpressaoGuiaTransitoKestra(void* tela) { imprime(ImprimeGuiaKestra, tela); }
KW_EXPORT void ex_impressao_guia_transito_marundi(void* tela) { imprime(ImprimeGuiaMarundi, tela); }
KW_EXPORT void ex_impressao_guia_transito_ulvena(void* tela) { imprime(ImprimeGuiaUlvena, tela); }
KW_EXPORT void ex_impressao_guia_transito_kestra_borvinha(void* tela) { imprime(ImprimeGuiaKestraBorvinha, tela); }
KW_EXPORT void ex_ImpressaoGuiaTransitoQuelfa(void* tela) { imprime(ImprimeGuiaQuelfa, tela); }
KW_EXPORT void ex_impressao_guia_transito_pexova(void* tela) { imprime(ImprimeGuiaPexova, tela); }
KW_EXPORT void ex_impressao_guia_transito_dravobeef(void* tela) { imprime(ImprimeGuiaDravoBeef, tela); }
KW_EXPORT void ex_impressao_guia_transito_oklun_alimentos(void* tela) { imprime(ImprimeGuiaOklunAlimentos, tela); }

// Loose forms (their argument: the loose-certificate screen's variable).
KW_EXPORT void ex_impressao_guia_transito_avulso_harnox(void* tela) { imprime(ImprimeGuiaAvulsoHarnox, tela); }
// Since the argument is a void*, the compiler accepts the variable of either screen here. The
// caller has to pair this export with the loose-certificate screen; the routine receives the
// address without any type check.
KW_EXPORT void ex_impressao_certificado_sanitario_avulso_harnox(void* tela) { imprime(ImprimeCertificadoAvulsoHarnox, tela); }

// Firm-header forms.
KW_EXPORT void ex_impressao_certificado_sanitario_tremal(void* tela) { imprime(ImprimeCertificadoTremal, tela); }
// The variant has its own export and routine because the screen's address is the only argument
// passed; there is no option that could select it.
KW_EXPORT void ex_impressao_certificado_sanitario_tremal_para(void* tela) { imprime(ImprimeCertificadoTremalPara, tela); }
KW_EXPORT void ex_impressao_certificado_sanitario_ruvexa(void* tela) { imprime(ImprimeCertificadoRuvexa, tela); }
KW_EXPORT void ex_impressao_guia_transito_tremal(void* tela) { imprime(ImprimeGuiaTremal, tela); }
KW_EXPORT void ex_impressao_guia_transito_tremal_para(void* tela) { imprime(ImprimeGuiaTremalPara, tela); }
KW_EXPORT void ex_impressao_certificado_sanitario_pirulo(void* tela) { imprime(ImprimeCertificadoPirulo, tela); }
KW_EXPORT void ex_impressao_guia_transito_lumbria(void* tela) { imprime(ImprimeGuiaLumbria, tela); }
KW_EXPORT void ex_impressao_guia_transito_zanquil(void* tela) { imprime(ImprimeGuiaZanquil, tela); }
KW_EXPORT void ex_impressao_certificado_sanitario_pirulonorte(void* tela) { imprime(ImprimeCertificadoPiruloNorte, tela); }
KW_EXPORT void ex_impressao_guia_transito_pirulonorte(void* tela) { imprime(ImprimeGuiaPiruloNorte, tela); }
// The export name and the routine name end differently here. The host sees only the export name,
// so a routine can be renamed without touching the host, but the export cannot.
KW_EXPORT void ex_impressao_guia_transito_harnoxbeef(void* tela) { imprime(ImprimeGuiaHarnox, tela); }
KW_EXPORT void ex_impressao_certificado_sanitario_harnox(void* tela) { imprime(ImprimeCertificadoHarnox, tela); }
// A further form needs a void(void*) routine declared in one of the included headers and a line
// like this one, under an unused name, because C linkage allows no overloads.
KW_EXPORT void ex_impressao_guia_transito_pirulo(void* tela) { imprime(ImprimeGuiaPirulo, tela); }
