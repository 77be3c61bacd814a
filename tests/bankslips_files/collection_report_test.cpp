/*
 * Checks the text report that GerarRelatorio makes of a collection, as a list of lines. The report
 * opens with a header of nine lines about the file and goes on with a block for each title. Which
 * lines a block has, and how they are labelled, depends on the dates and amounts set in the title.
 * The tests compare the exact text, so spacing, number format and order all count.
 */
#include "FileTestSupport.h"

#include "bankslips/files/CollectionReport.h"

using namespace kwtest;

namespace {

class CollectionReport : public FileTest {};

TEST_F(CollectionReport, HeaderOfACollectionWithoutTitles) {
    TkwCobranca c;
    c.NomeArquivo = QStringLiteral("/tmp/RET.TXT");
    c.NumeroArquivo = 42;
    c.DataArquivo = dia(15, 3, 2024, 10, 20, 30);
    c.LayoutArquivo = TLayoutArquivo::laCNAB240;
    c.TipoMovimento = TTipoMovimento::tmRemessaTeste;
    // The movement and layout are spelled out as words, and the header stands complete even though
    // there are no titles.
    EXPECT_EQ(GerarRelatorio(c),
              (QStringList{QString(80, u'='), "", "Nome do arquivo  : /tmp/RET.TXT", "Número do arquivo: 42",
                           "Data do arquivo  : 15/03/2024 10:20:30", "Layout do arquivo: CNAB240",
                           "Tipo de movimento: Remessa - Teste", "", QString(80, u'=')}));
    c.DataArquivo = dia(15, 3, 2024);
    // Index 4 is the date line. A date at midnight is printed without its time, so a file date
    // read from a return, which has no time, does not show 00:00:00.
    EXPECT_EQ(GerarRelatorio(c)[4], QStringLiteral("Data do arquivo  : 15/03/2024"));
}

TEST_F(CollectionReport, BlockOfATitle) {
    TkwCobranca c;
    TkwTitulo t;
    preencherTitulo(t, QStringLiteral("341"));
    // This occurrence is printed with the general text for an unidentified one, as the first lines
    // of the block show.
    t.TipoOcorrencia = TTipoOcorrencia::toRetornoLiquidadoPorConta;
    t.DataCredito = dia(12, 4, 2024);
    t.ValorDespesaCobranca = reais(250);
    t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 0;
    t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
    // Stored as bare digits; the report adds the hyphen, 88010-000, just as it adds the marks to
    // CNPJ and CPF.
    t.Sacado.Endereco.CEP = QStringLiteral("88010000");
    // Both instructions end up in a single list entry, each followed by CR and LF, the last one
    // too. An entry of the report is therefore not always one printed line.
    t.Instrucoes = QStringList{QStringLiteral("Linha 1"), QStringLiteral("Linha 2")};
    c.Titulos.Add(t);
    const QStringList linhas = GerarRelatorio(c);
    // Skips the nine header lines. The credit is worked out by the report: 1.234,56 less the
    // charge of 2,50 and the abatement of 10,00, plus interest of 0,41, gives 1.222,47.
    EXPECT_EQ(linhas.mid(9), (QStringList{
                                 "",
                                 "Tipo ocorrência  : Outra ocorrência não identificada",
                                 "Seu número       : DOC-1",
                                 "Nosso número     : 12345678901",
                                 "Carteira         : 109",
                                 "Número documento : NF123",
                                 "Data documento   : 15/03/2024",
                                 "Data vencimento  : 10/04/2024",
                                 "Data crédito     : 12/04/2024",
                                 "Valor documento  : 1.234,56",
                                 "Despesa cobrança : 2,50",
                                 "Valor abatimento : 10,00",
                                 "Valor mora/juros : 0,41",
                                 "Valor do crédito : 1.222,47",
                                 "CEDENTE",
                                 " Nome / CNPJ     : Frigorífico Boa Carne Ltda / 12.345.678/0001-95",
                                 " Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 1234 / 5678-0",
                                 " Código cedente  : 654321-7",
                                 "SACADO",
                                 " Nome / CPF      : José da Silva / 123.456.789-09",
                                 " Endereço        : Rua das Flores 100 Apto 2 - Centro - Florianópolis - S - 88010-000",
                                 "<INSTRUÇÕES>     :",
                                 "Linha 1\r\nLinha 2\r\n",
                                 "",
                                 QString(80, u'-'),
                             }));
}

// A date changes the label as well as adding a line: a discount of 10,00 alone is "Valor
// desconto", but with a date it becomes an amount per day under "Desconto até".
TEST_F(CollectionReport, DiscountInterestAndCreditLines) {
    struct Case {
        const char* what;
        void (*set)(TkwTitulo&);
        QStringList expected;
    } cases[] = {
        {"discount without date", [](TkwTitulo& t) { t.ValorDesconto = reais(1000); }, {"Valor desconto   : 10,00"}},
        {"discount with date",
         [](TkwTitulo& t) { t.ValorDesconto = reais(1000); t.DataDesconto = dia(1, 4, 2024); },
         {"Desconto até     : 01/04/2024", "Vr. desconto/dia : 10,00"}},
        {"interest with date",
         [](TkwTitulo& t) { t.ValorMoraJuros = reais(33); t.DataMoraJuros = dia(11, 4, 2024); },
         {"Juros a partir de: 11/04/2024", "Valor juros/dia  : 0,33"}},
        {"credit of nothing", [](TkwTitulo& t) { t.DataCredito = dia(12, 4, 2024); },
         {"Data crédito     : 12/04/2024", "Valor documento  : 0,00", "Valor do crédito : 0,00"}},
    };
    for (const Case& k : cases) {
        TkwCobranca c;
        TkwTitulo t;
        // The title is otherwise as constructed, so the expected lines come from the fields that
        // the case sets.
        k.set(t);
        c.Titulos.Add(t);
        const QStringList linhas = GerarRelatorio(c);
        // Finds the first expected line and compares the run from there, so the lines must follow
        // one another without a gap. The assertion below stops a missing line, index -1, from
        // reaching mid.
        const qsizetype from = linhas.indexOf(k.expected.first());
        ASSERT_GE(from, 0) << k.what;
        EXPECT_EQ(linhas.mid(from, k.expected.size()), k.expected) << k.what;
        // Compares a count with a truth value, 1 or 0: the credit amount appears exactly once when
        // the credit date is printed and not at all otherwise. A credit of 0,00 is still shown.
        EXPECT_EQ(linhas.filter(QStringLiteral("Valor do crédito")).size(), linhas.contains("Data crédito     : 12/04/2024"))
            << k.what;
    }
}

}  // namespace
