/*
 * Connects a collection to its files on disk: it finds the bank class, lets it build or parse the
 * lines, and saves or loads them. For a remittance the bank comes from the first title, while for
 * a return it comes from the header line, whose length also decides the layout. LerRetorno adds
 * file access and the restoring of earlier titles around LerRetornoLinhas, which does the actual
 * choosing and parsing. Failures travel as BoletoError, and a false result means that nothing was
 * written or read.
 */
#include "bankslips/files/CollectionFiles.h"

#include "bankslips/BancoRegistry.h"
#include "bankslips/BoletoError.h"
#include "bankslips/files/RecordText.h"

#include <QFileInfo>

#include <utility>

KW_NS_BEGIN
namespace boleto {

namespace {

constexpr const char* kSemClasse = "Processamento de arquivos remessa / retorno para o banco %s não está disponível";

// The bank named by a return file's header and the layout its first line shows.
QString codigoDoRetorno(TkwCobranca& c, const QString& primeira) {
    // LayoutArquivo is set before the header is checked, so it keeps the detected layout even when
    // the check throws.
    if (primeira.size() == 240) {
        c.LayoutArquivo = TLayoutArquivo::laCNAB240;
        // The index counts from 0, so this is position 143 of the record. The length test above
        // makes the access valid.
        if (primeira.at(142) != u'2')
            throw BoletoError(c.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        return primeira.left(3);
    }
    if (primeira.size() == 400) {
        c.LayoutArquivo = TLayoutArquivo::laCNAB400;
        if (!primeira.startsWith(QStringLiteral("02RETORNO01COBRANCA")))
            throw BoletoError(c.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        // Takes positions 77 to 79, since mid counts from 0.
        return primeira.mid(76, 3);
    }
    c.LayoutArquivo = TLayoutArquivo::laOutro;
    throw BoletoError(c.NomeArquivo +
                      QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
}

}  // namespace

bool GerarRemessa(TkwCobranca& ACobranca) {
    if (ACobranca.Titulos.Count() == 0)
        throw BoletoError(
            QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    // A test remittance keeps its type; whatever else was set, including a return type left by an
    // earlier reading, becomes tmRemessa.
    if (ACobranca.TipoMovimento != TTipoMovimento::tmRemessaTeste) ACobranca.TipoMovimento = TTipoMovimento::tmRemessa;
    // Needs the check for an empty list above. The banks of the later titles are not compared with
    // this one.
    const QString codigo = ACobranca.Titulos[0].Cedente.ContaBancaria.Banco.Codigo();
    return ChamarBanco(codigo, kSemClasse, [&](const TkwBancoBase& banco) {
        QStringList remessa;
        const bool escrito = banco.GerarRemessa(ACobranca, remessa);
        // Saves only after the bank reports success, so a false result or an exception leaves an
        // existing file of that name untouched.
        if (escrito) saveRecordLines(ACobranca.NomeArquivo, remessa);
        return escrito;
    });
}

bool LerRetornoLinhas(TkwCobranca& ACobranca, const QStringList& Retorno) {
    // Clears before the length check, so a return of fewer than three lines gives false and an
    // empty list.
    ACobranca.Titulos.Clear();
    if (Retorno.size() < 3) return false;
    const QString codigo = codigoDoRetorno(ACobranca, Retorno.first());
    ACobranca.TipoMovimento = TTipoMovimento::tmRetorno;
    const auto banco = BancoRegistry::Criar(QStringLiteral("TkwBanco") + codigo);
    // This call has to throw, because the next statement uses banco without another test.
    if (!banco) throwSemClasse(kSemClasse, codigo);
    return banco->LerRetorno(ACobranca, Retorno);
}

bool LerRetorno(TkwCobranca& ACobranca) {
    // The titles held before are given back when the read fails, so a bad file loses nothing.
    TkwTituloList anteriores = std::move(ACobranca.Titulos);
    // A moved-from object need not be empty, so the list is cleared explicitly before it is filled
    // again.
    ACobranca.Titulos.Clear();
    try {
        if (!QFileInfo::exists(ACobranca.NomeArquivo))
            throw BoletoError(QStringLiteral("O arquivo %1 não foi localizado").arg(ACobranca.NomeArquivo));
        return LerRetornoLinhas(ACobranca, loadRecordLines(ACobranca.NomeArquivo));
    } catch (...) {
        // Drops titles added before the failure along with the rest. This runs only for an
        // exception: when LerRetornoLinhas returns false, the earlier titles are not put back.
        ACobranca.Titulos = std::move(anteriores);
        throw;
    }
}

}  // namespace boleto
KW_NS_END
