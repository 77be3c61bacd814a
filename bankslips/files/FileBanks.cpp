/*
 * Routes a bank's remittance and return calls to the routine for its file layout. Banks 341 and
 * 653 share one pair of CNAB400 routines, while bank 104 picks between CNAB240 and a CNAB400 form
 * of its own. registerCollectionFileBanks puts these classes in the registry, so it has to run
 * before a bank is looked up for file work.
 */
#include "bankslips/files/FileBanks.h"

#include "bankslips/BancoRegistry.h"
#include "bankslips/BoletoError.h"
#include "bankslips/TkwCobranca.h"
#include "bankslips/files/Cnab240Caixa.h"
#include "bankslips/files/Cnab400.h"
#include "bankslips/files/Cnab400Caixa.h"
#include "bankslips/files/Cnab400Padrao.h"

KW_NS_BEGIN
namespace boleto {

bool TkwBanco341Arquivos::GerarRemessa(TkwCobranca& ACobranca, QStringList& Remessa) const {
    return GerarRemessaCNAB400Padrao(*this, ACobranca, Remessa);
}

bool TkwBanco341Arquivos::LerRetorno(TkwCobranca& ACobranca, const QStringList& Retorno) const {
    return LerRetornoCNAB400Padrao(*this, ACobranca, Retorno);
}

bool TkwBanco653Arquivos::GerarRemessa(TkwCobranca& ACobranca, QStringList& Remessa) const {
    return GerarRemessaCNAB400Padrao(*this, ACobranca, Remessa);
}

bool TkwBanco653Arquivos::LerRetorno(TkwCobranca& ACobranca, const QStringList& Retorno) const {
    return LerRetornoCNAB400Padrao(*this, ACobranca, Retorno);
}

bool TkwBanco104Arquivos::GerarRemessa(TkwCobranca& ACobranca, QStringList& Remessa) const {
    switch (ACobranca.LayoutArquivo) {
    case TLayoutArquivo::laCNAB240: return GerarRemessaCNAB240(*this, ACobranca, Remessa);
    case TLayoutArquivo::laCNAB400: return GerarRemessaCNAB400Caixa(*this, ACobranca, Remessa);
    case TLayoutArquivo::laOutro: break;
    }
    // Reached for laOutro, which has no remittance routine: Remessa stays untouched and false is
    // the only sign.
    return false;
}

bool TkwBanco104Arquivos::LerRetorno(TkwCobranca& ACobranca, const QStringList& Retorno) const {
    // The old titles go before the checks, so a file refused below leaves the collection without
    // titles.
    ACobranca.Titulos.Clear();
    if (Retorno.isEmpty()) throwRetornoVazio();
    // Only the first line is measured here, and its width overwrites the LayoutArquivo the
    // collection had.
    const qsizetype largura = Retorno.first().size();
    if (largura == 240) {
        ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
        return LerRetornoCNAB240(*this, ACobranca, Retorno);
    }
    if (largura == 400) {
        ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
        return LerRetornoCNAB400Caixa(*this, ACobranca, Retorno);
    }
    ACobranca.LayoutArquivo = TLayoutArquivo::laOutro;
    throw BoletoError(QStringLiteral("Tamanho de registro inválido: %1").arg(largura));
}

void registerCollectionFileBanks() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The plain banks go in first; registered later, they would displace the three classes below.
    registerBanks();
    // Registered under the plain classes' names, so they take their place.
    BancoRegistry::Registrar<TkwBanco341Arquivos>();
    BancoRegistry::Registrar<TkwBanco653Arquivos>();
    BancoRegistry::Registrar<TkwBanco104Arquivos>();
}

}  // namespace boleto
KW_NS_END
