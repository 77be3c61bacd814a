/*
 * Supplies the default collection-file behaviour: false when the class declares no file support,
 * otherwise a BoletoError that names the bank. Neither default touches the collection or the lines
 * it is given.
 */
#include "bankslips/TkwBancoBase.h"

#include "bankslips/BoletoError.h"

KW_NS_BEGIN
namespace boleto {

void TkwBancoBase::recusarArquivo(const char* mensagem) const {
    QString text = QString::fromUtf8(mensagem);
    // Each replacement fills the first marker still left, so a message needs two markers, the
    // code's before the name's.
    text.replace(text.indexOf(QStringLiteral("%s")), 2, codigo_);
    text.replace(text.indexOf(QStringLiteral("%s")), 2, GetNomeBanco());
    throw BoletoError(text);
}

bool TkwBancoBase::GerarRemessa(TkwCobranca&, QStringList&) const {
    if (arquivos_ == ArquivosBanco::Nenhum) return false;
    recusarArquivo("Geração de arquivo remessa não está disponível para o banco %s - %s");
}

bool TkwBancoBase::LerRetorno(TkwCobranca&, const QStringList&) const {
    if (arquivos_ == ArquivosBanco::Nenhum) return false;
    recusarArquivo(arquivos_ == ArquivosBanco::RecusadosComoRemessa
                       ? "Processamento de arquivo remessa não está disponível para o banco %s - %s"
                       : "Processamento de arquivo retorno não está disponível para o banco %s - %s");
}

}  // namespace boleto
KW_NS_END
