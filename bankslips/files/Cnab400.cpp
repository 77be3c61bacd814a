/*
 * Writes and reads files of 400-character records around tables supplied by each bank's layout.
 * The writer numbers a header, one detail per title and a trailer in one sequence. The reader
 * validates the first line, splits its data between the collection and a working title, then adds
 * a title for each detail line.
 */
#include "bankslips/files/Cnab400.h"

#include "bankslips/BoletoError.h"

KW_NS_BEGIN
namespace boleto {

namespace {

// The widths 1+393+6 fill the 400 positions, with the record number in the last six.
constexpr OutField<TituloRecord> kTrailer[] = {
    {1, 1, OutKind::Literal, nullptr, "9"},
    {2, 393, OutKind::Blanks},
    {395, 6, OutKind::Sequence},
};

void verificarBanco(const TkwBancoBase& banco, const TkwTitulo& t) {
    if (t.CodigoBanco() != banco.Codigo())
        throw BoletoError(formatarMensagem("Titulo não pertence ao banco %s - %s", {banco.Codigo(), banco.GetNomeBanco()}));
}

}  // namespace

// The list is emptied first and filled step by step, so an exception leaves the records written so
// far.
bool gerarRemessa400(const TkwBancoBase& banco, const Remessa400& layout, const TkwCobranca& cobranca,
                     QStringList& remessa) {
    remessa.clear();
    const TkwTituloList& titulos = cobranca.Titulos;
    if (titulos.Count() == 0) throw BoletoError(QStringLiteral("Não há títulos para gerar remessa"));
    const TituloRecord primeiro{cobranca, titulos[0], 0};
    remessa.append(registroDoTitulo(layout.cabecalho, kLargura400, primeiro, primeiro.titulo, 1));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TkwTitulo& t = titulos[i];
        verificarBanco(banco, t);
        // An optional hook, run before the detail record is built so that a refused title adds no
        // line.
        if (layout.validarTitulo) layout.validarTitulo(t);
        // The header is number 1, so details start at 2 and the trailer is n + 2: 3 titles give 1,
        // 2 to 4 and 5.
        remessa.append(registroDoTitulo(layout.detalhe, kLargura400, TituloRecord{cobranca, t, i}, t, i + 2));
    }
    remessa.append(writeRecord<TituloRecord>(kTrailer, kLargura400, primeiro, titulos.Count() + 2));
    return true;
}

void throwRetornoVazio() { throw BoletoError(QStringLiteral("O retorno está vazio. Não há dados para processar")); }

void throwBancoDoRetorno(const TkwBancoBase& banco) {
    throw BoletoError(formatarMensagem("Este não é um retorno de cobrança do banco %s - %s",
                                       {banco.Codigo(), banco.GetNomeBanco()}));
}

bool lerRetorno400(const TkwBancoBase& banco, const Retorno400& layout, TkwCobranca& cobranca,
                   const QStringList& retorno) {
    TkwTitulo w;
    cobranca.Titulos.Clear();
    if (retorno.isEmpty()) throwRetornoVazio();
    const QString& header = retorno.first();
    // Layouts that do not ask for this check leave LayoutArquivo as it was.
    if (layout.exigeLargura400) {
        if (header.size() != kLargura400) {
            cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
            throw BoletoError(QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes")
                                  .arg(header.size()));
        }
        cobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
    }
    if (!header.startsWith(QStringLiteral("02RETORNO01COBRANCA")))
        throw BoletoError(cobranca.NomeArquivo + QString::fromUtf8(layout.cabecalhoInvalido));
    if (header.mid(76, 3) != banco.Codigo()) throwBancoDoRetorno(banco);

    // Read into a separate structure because its values part ways: number and date go to the
    // collection, the name to the titles.
    CabecalhoRetorno400 lido;
    readRecord(layout.cabecalho, kLargura400, RecordLine{header, 1, cobranca.NomeArquivo}, lido);
    cobranca.NumeroArquivo = lido.numero;
    cobranca.DataArquivo = lido.data;
    w.Cedente.ContaBancaria.Banco.SetCodigo(header.mid(76, 3));
    w.Cedente.Nome = lido.nomeCedente;

    // Starts after the header and stops before the last line, the trailer: 5 lines give indexes 1
    // to 3. Lines not starting with 1 are skipped without an error.
    for (int i = 1; i + 1 < retorno.size(); ++i) {
        const QString& line = retorno.at(i);
        if (!line.startsWith(u'1')) continue;
        // Runs before the detail is read, so a value in the file wins over a fixed one.
        if (layout.prepararTitulo) layout.prepararTitulo(w);
        readRecord(layout.detalhe, kLargura400, RecordLine{line, i + 1, cobranca.NomeArquivo}, w);
        cobranca.Titulos.Add(w);
    }
    return true;
}

}  // namespace boleto
KW_NS_END
