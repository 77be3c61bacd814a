/*
 * Pins down the 400-character collection records of banks 341 and 653 in both directions. A
 * remittance is generated from titles and compared by position; a return is put together from the
 * fixture's header, detail and trailer lines and read into a TkwCobranca, whose fields are then
 * checked. Both helpers create the bank object by its code and call it directly, so the choice of
 * bank from a file's contents plays no part here. Positions given to put and record count from 1,
 * while QString::mid counts from 0, and amounts are whole cents.
 */
#include "FileTestSupport.h"

#include "bankslips/BancoRegistry.h"

using namespace kwtest;

namespace {

class Cnab400Padrao : public FileTest {
protected:
    // Builds the class name from the code, so "653" asks the registry for TkwBanco653. The result
    // is dereferenced at once, so the bank must be registered.
    QStringList remessa(TkwCobranca& c, const QString& banco = QStringLiteral("341")) {
        return gerar(*BancoRegistry::Criar(QStringLiteral("TkwBanco") + banco), c);
    }
    // Here banco is the bank expected to read the lines, whatever code their header carries;
    // HeaderChecks sets the two against each other.
    bool retorno(TkwCobranca& c, const QStringList& lines, const QString& banco = QStringLiteral("341")) {
        return BancoRegistry::Criar(QStringLiteral("TkwBanco") + banco)->LerRetorno(c, lines);
    }

    // The date is ddmmyy, so 150324 is 15/03/2024. It is a parameter for the test of the two-digit
    // year.
    static QString header(const QString& banco = QStringLiteral("341"), const QString& data = QStringLiteral("150324")) {
        return Line(400)
            .put(1, QStringLiteral("02RETORNO01COBRANCA"))
            .put(47, QStringLiteral("FRIGORIFICO BOA CARNE LTDA"))
            .put(77, banco)
            .put(95, data)
            .put(109, QStringLiteral("00042"));
    }
    // Each money field holds a different amount, so a value taken from a neighbouring field shows
    // up in ReadsHeaderAndDetails. The amount at 280 is padded with blanks instead of zeros and
    // must still read as 7,00. The result stays a Line so that tests can overwrite single fields
    // with put.
    static Line detail() {
        Line l(400);
        l.put(1, QStringLiteral("102")).put(4, QStringLiteral("12345678000195")).put(18, QStringLiteral("1234"));
        l.put(24, QStringLiteral("05678")).put(29, QStringLiteral("0")).put(38, QStringLiteral("DOC-1"));
        l.put(63, QStringLiteral("00001001")).put(83, QStringLiteral("109")).put(109, QStringLiteral("06"));
        l.put(153, QStringLiteral("0000000123456")).put(174, QStringLiteral("01"));
        l.put(176, QStringLiteral("0000000000250")).put(215, QStringLiteral("0000000000011"));
        l.put(228, QStringLiteral("0000000001000")).put(241, QStringLiteral("0000000000500"));
        l.put(267, QStringLiteral("0000000000041")).put(280, QStringLiteral("          700"));
        l.put(296, QStringLiteral("120424")).put(325, QStringLiteral("JOSE DA SILVA"));
        return l;
    }
    static QString trailer() { return Line(400).put(1, QStringLiteral("9")); }
};

TEST_F(Cnab400Padrao, GoldenRecordsOfBank341) {
    TkwCobranca c;
    // The record has no place for the time of day: 10:20:30 is dropped and the header carries
    // 150324 at position 95, with blanks after it.
    c.DataArquivo = dia(15, 3, 2024, 10, 20, 30);
    TkwTitulo t;
    preencherTitulo(t, QStringLiteral("341"));
    c.Titulos.Add(t);
    const QStringList lines = remessa(c);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], record(400, {{1, "01REMESSA01"}, {12, "COBRANCA" + sp(7)}, {27, "1234"}, {31, "00"},
                                     {33, "05678"}, {38, "0"}, {39, sp(8)}, {47, "FRIGORIFICO BOA CARNE LTDA" + sp(4)},
                                     {77, "341"}, {80, "BANCO ITAU S.A."}, {95, "150324"}, {101, sp(294)},
                                     {395, "000001"}}));
    // Values are fitted to the width of their field. The title's number 12345678901 keeps its last
    // eight digits, 45678901, at position 63, and the eleven-digit CPF is filled with zeros to
    // fourteen at 221. Names and addresses come out in upper case without accents, padded with
    // blanks on the right.
    EXPECT_EQ(lines[1],
              record(400, {{1, "1"}, {2, "02"}, {4, "12345678000195"}, {18, "1234"}, {22, "00"}, {24, "05678"},
                           {29, "0"}, {30, sp(8)}, {38, "DOC-1" + sp(20)}, {63, "45678901"}, {71, zeros(13)},
                           {84, "109"}, {87, sp(21)}, {108, "I"}, {109, "01"}, {111, "NF123" + sp(5)},
                           {121, "100424"}, {127, "0000000123456"}, {140, "341"}, {143, zeros(5)}, {148, "01"},
                           {150, "A"}, {151, "150324"}, {157, sp(4)}, {161, "0000000000041"}, {174, "000000"},
                           {180, zeros(13)}, {193, zeros(13)}, {206, "0000000001000"}, {219, "01"},
                           {221, "00012345678909"}, {235, "JOSE DA SILVA" + sp(17)}, {265, sp(10)},
                           {275, "RUA DAS FLORES 100 APTO 2" + sp(15)}, {315, "CENTRO" + sp(6)}, {327, "88010000"},
                           {335, "FLORIANOPOLIS" + sp(2)}, {350, " S"}, {352, sp(43)}, {395, "000002"}}));
    // The trailer takes part in the numbering, so with one title it is record 3.
    EXPECT_EQ(lines[2], record(400, {{1, "9"}, {2, sp(393)}, {395, "000003"}}));
}

TEST_F(Cnab400Padrao, Bank653CarriesItsNameCutTo15) {
    TkwCobranca c;
    preencherCobranca(c, QStringLiteral("653"), 1);
    // Index 79 is position 80, where the bank name has 15 places. "BANCO INDUSVAL" has 14 letters
    // and blanks, so the cut falls just after the following blank, which has to stay.
    EXPECT_EQ(remessa(c, QStringLiteral("653"))[0].mid(79, 15), QStringLiteral("BANCO INDUSVAL "));
}

TEST_F(Cnab400Padrao, ThreeTitlesGiveFiveNumberedLinesOf400) {
    TkwCobranca c;
    preencherCobranca(c, QStringLiteral("341"), 3);
    const QStringList lines = remessa(c);
    ASSERT_EQ(lines.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[i].size(), 400);
        // Positions 395 to 400 hold the record number with leading zeros, counted from 1 at the
        // header: three titles end at 000005.
        EXPECT_EQ(lines[i].right(6), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
    }
}

// The fault sits in the second title while the first one is valid, so checking only the first
// title would let it through.
TEST_F(Cnab400Padrao, RefusesTitlesOfAnotherBankOrWithoutOccurrenceCode) {
    TkwCobranca c;
    preencherCobranca(c, QStringLiteral("341"), 2);
    c.Titulos[1].Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("237"));
    EXPECT_BOLETO_ERROR(remessa(c), "Titulo não pertence ao banco 341 - Banco Itaú S.A.");
    // The bank is put back first, so that the occurrence code is the one thing wrong in the next
    // call.
    c.Titulos[1].Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("341"));
    c.Titulos[1].TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto;
    EXPECT_BOLETO_ERROR(remessa(c), "Ocorrência inválida em remessa - Nosso número: 1002 / Seu número: DOC-1");
}

// The amount field has 13 digits, so 9999999999999 cents is the most it can hold, and the value
// here is one cent more. It must raise an error that names the title; cutting it would send the
// bank a wrong amount.
TEST_F(Cnab400Padrao, AmountThatDoesNotFitIsRefusedNamingTheTitle) {
    TkwCobranca c;
    preencherCobranca(c, QStringLiteral("341"), 1);
    c.Titulos[0].ValorDocumento = reais(10000000000000LL);  // 14 digits of cents
    EXPECT_BOLETO_ERROR(remessa(c), "Título (Nosso número: 1001 / Seu número: DOC-1): Valor");
}

TEST_F(Cnab400Padrao, ReadsHeaderAndDetails) {
    TkwCobranca c;
    ASSERT_TRUE(retorno(c, {header(), detail(), trailer()}));
    EXPECT_EQ(c.NumeroArquivo, 42);
    EXPECT_EQ(c.DataArquivo, dia(15, 3, 2024));
    ASSERT_EQ(c.Titulos.Count(), 1);
    const TkwTitulo& t = c.Titulos[0];
    EXPECT_EQ(t.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(t.Cedente.Nome, QStringLiteral("FRIGORIFICO BOA CARNE LTDA"));
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("341"));
    // The return has one field for both: the five digits at position 24 fill the account number
    // and the assignor code alike.
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("05678"));
    EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("05678"));
    EXPECT_EQ(t.Cedente.DigitoCodigoCedente, QStringLiteral("0"));
    // Kept at its full width of 25, trailing blanks included, unlike the assignor's name above,
    // which comes back without padding. Code that compares this value with the number sent has to
    // trim it first.
    EXPECT_EQ(t.SeuNumero, QStringLiteral("DOC-1") + sp(20));
    EXPECT_EQ(t.NossoNumero, QStringLiteral("00001001"));
    EXPECT_EQ(t.Carteira, QStringLiteral("109"));
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t.ValorDocumento, reais(123456));
    EXPECT_EQ(t.EspecieDocumento, TEspecieDocumento::edDuplicataMercantil);
    EXPECT_EQ(t.ValorDespesaCobranca, reais(250));
    EXPECT_EQ(t.ValorIOF, reais(11));
    EXPECT_EQ(t.ValorAbatimento, reais(1000));
    EXPECT_EQ(t.ValorDesconto, reais(500));
    EXPECT_EQ(t.ValorMoraJuros, reais(41));
    EXPECT_EQ(t.ValorOutrosCreditos, reais(700));
    EXPECT_EQ(t.DataCredito, dia(12, 4, 2024));
    // The detail line here gives no registration type for the payer, so the reader settles on
    // tiOutro.
    EXPECT_EQ(t.Sacado.TipoInscricao, TTipoInscricao::tiOutro);
    EXPECT_EQ(t.Sacado.Nome, QStringLiteral("JOSE DA SILVA") + sp(17));
}

// Each case overwrites the occurrence code at 109 and the document kind at 174 of a valid detail.
// A blank kind and the code 10 both end as edOutros instead of raising an error.
TEST_F(Cnab400Padrao, CodeTablesOfTheReturn) {
    struct Case {
        const char* ocorrencia;
        TTipoOcorrencia esperada;
        const char* especie;
        TEspecieDocumento especieEsperada;
    } cases[] = {
        {"02", TTipoOcorrencia::toRetornoRegistroConfirmado, "  ", TEspecieDocumento::edOutros},
        {"17", TTipoOcorrencia::toRetornoComandoRecusado, "10", TEspecieDocumento::edOutros},
        {"33", TTipoOcorrencia::toRetornoDebitoTarifas, "13", TEspecieDocumento::edNotaDebito},
        {"46", TTipoOcorrencia::toRetornoDespesasSustacaoProtesto, "05", TEspecieDocumento::edRecibo},
        {"49", TTipoOcorrencia::toRetornoOutrasOcorrencias, "09", TEspecieDocumento::edLetraCambio},
    };
    for (const Case& k : cases) {
        TkwCobranca c;
        retorno(c, {header(), detail().put(109, k.ocorrencia).put(174, k.especie), trailer()});
        ASSERT_EQ(c.Titulos.Count(), 1);
        EXPECT_EQ(c.Titulos[0].TipoOcorrencia, k.esperada) << k.ocorrencia;
        EXPECT_EQ(c.Titulos[0].EspecieDocumento, k.especieEsperada) << k.especie;
    }
}

// The two header dates stand on either side of the century change: year 69 is read as 2069 and
// year 70 as 1970.
TEST_F(Cnab400Padrao, TwoDigitHeaderYearAndTheUnreadLastLine) {
    TkwCobranca c;
    // Of the four lines only the first detail gives a title. The line starting with 2 is no
    // detail, and the last line is left unread even though it is a valid detail.
    retorno(c, {header(QStringLiteral("341"), QStringLiteral("010169")), detail(), Line(400).put(1, "2"), detail()});
    EXPECT_EQ(c.DataArquivo, dia(1, 1, 2069));
    EXPECT_EQ(c.Titulos.Count(), 1);  // the other line is passed over, the last one never read
    retorno(c, {header(QStringLiteral("341"), QStringLiteral("010170")), trailer(), trailer()});
    EXPECT_EQ(c.DataArquivo, dia(1, 1, 1970));
}

TEST_F(Cnab400Padrao, HeaderChecks) {
    TkwCobranca c;
    c.NomeArquivo = QStringLiteral("/tmp/RET.TXT");
    EXPECT_BOLETO_ERROR(retorno(c, {}), "O retorno está vazio. Não há dados para processar");
    // One wrong letter in the opening text, X for A, is enough for the file to be refused.
    EXPECT_BOLETO_ERROR(retorno(c, {Line(400).put(1, "02RETORNO01COBRANCX"), trailer()}),
                        "/tmp/RET.TXT não é um arquivo de retorno de cobrança");
    // The header says 341 but the reader is bank 653, so a well-formed file of another bank is
    // refused.
    EXPECT_BOLETO_ERROR(retorno(c, {header(), detail(), trailer()}, QStringLiteral("653")),
                        "Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter");
}

TEST_F(Cnab400Padrao, RoundTripThroughTheReturnOfTheSameTitles) {
    TkwCobranca enviada;
    preencherCobranca(enviada, QStringLiteral("341"), 2);
    const QStringList lines = remessa(enviada);
    // The bank answers each detail line with a liquidation at the same positions of the title's data.
    QStringList ret{header()};
    // The loop leaves out the remittance's own header and trailer. Each mid index is the position
    // less one. Assignor number, title reference and bank number keep their positions, 4, 38 and
    // 63, while the amount moves from 127 in the remittance to 153 in the return.
    for (int i = 1; i + 1 < lines.size(); ++i)
        ret << detail().put(4, lines[i].mid(3, 14)).put(38, lines[i].mid(37, 25)).put(63, lines[i].mid(62, 8))
                   .put(153, lines[i].mid(126, 13));
    ret << trailer();
    TkwCobranca recebida;
    ASSERT_TRUE(retorno(recebida, ret));
    ASSERT_EQ(recebida.Titulos.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        // Compared as numbers because the record pads to eight digits: 1001 comes back as
        // 00001001.
        EXPECT_EQ(recebida.Titulos[i].NossoNumero.toInt(), enviada.Titulos[i].NossoNumero.toInt());
        EXPECT_EQ(recebida.Titulos[i].SeuNumero.trimmed(), enviada.Titulos[i].SeuNumero);
        EXPECT_EQ(recebida.Titulos[i].ValorDocumento, enviada.Titulos[i].ValorDocumento);
        EXPECT_EQ(recebida.Titulos[i].Cedente.NumeroCPFCGC, enviada.Titulos[i].Cedente.NumeroCPFCGC);
    }
}

}  // namespace
