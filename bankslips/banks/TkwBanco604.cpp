#include "bankslips/banks/TkwBanco604.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/TkwCobranca.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco604::GetNomeBanco() const { return QStringLiteral("BANCO INDUSTRIAL DO BRASIL"); }

QString TkwBanco604::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    return digitoAgenciaCarteira10(Entradas(ATitulo));
}

QString TkwBanco604::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    return campoLivreConvenio(Entradas(ATitulo));
}

void TkwBanco604::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + fit(e.DAg(), 1) + u'/' + fit(e.Ced(), 8) + fit(e.DCC(), 1);
    campos.ANossoNumero = fit(e.Ag(), 4) + fit(e.DAg(), 1) + u'/' + fit(e.Cart(), 3) + u'/' + fit(e.NN(), 10) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    campos.ACarteira = fit(e.Cart(), 3);
    campos.AEspecieDocumento = QStringLiteral("DM");
    campos.AUsoBanco = e.Uso().trimmed();
}

bool TkwBanco604::LerRetorno(TkwCobranca&, const QStringList&) const {
    recusarArquivo("Processamento de arquivo remessa não está disponível para o banco %s - %s");
}

}  // namespace boleto
KW_NS_END
