/*
 * Checks the 400-column files of bank 104, again by writing remittances, reading hand-made returns
 * and joining the two in a round trip. This layout is simpler than the 240 one: a header, one
 * detail line per title and a trailer, with no batches or segments. Remittance lines end with a
 * running number that also counts the header and trailer. In a return, the header supplies the
 * payee name, file number and date for the whole file, and the details supply the rest.
 */
#include "FileTestSupport.h"

using namespace kwtest;

namespace {

class Cnab400Caixa : public FileTest {
protected:
    TkwBanco104Arquivos banco;

    QStringList remessa(TkwCobranca& c) {
        c.LayoutArquivo = TLayoutArquivo::laCNAB400;
        return gerar(banco, c);
    }
    // The text at position 1 marks a collection return and is checked together with the bank code
    // at 77. Unlike the 240 layout, the file number and date are in this header, the date with a
    // two-digit year.
    static QString header() {
        return Line(400).put(1, "02RETORNO01COBRANCA").put(47, "FRIGORIFICO BOA CARNE LTDA").put(77, "104")
            .put(95, "150324").put(390, "00042");
    }
    // A returned title in one line, with a three-digit occurrence at position 80. Amounts are in
    // cents and 13 wide; the one at 280 is padded with blanks and must still read as 700.
    static Line detail(const char* ocorrencia = "021") {
        return Line(400).put(1, "102").put(4, "12345678000195").put(18, "1234").put(22, "00000005678").put(33, "0")
            .put(38, "DOC-1").put(63, "0000000123").put(80, ocorrencia).put(107, "01").put(153, "0000000123456")
            .put(176, "0000000000250").put(215, "0000000000011").put(228, "0000000001000").put(241, "0000000000500")
            .put(267, "0000000000041").put(280, "          700").put(294, "120424").put(325, "JOSE DA SILVA");
    }
    static QString trailer() { return Line(400).put(1, "9"); }
};

TEST_F(Cnab400Caixa, GoldenRecords) {
    TkwCobranca c;
    preencherCobranca(c, QStringLiteral("104"), 1);
    TkwTitulo& t = c.Titulos[0];
    t.NossoNumero = QStringLiteral("123");  // check digit by bank 104's rule: 6
    t.Carteira = QStringLiteral("1");
    // The two texts are joined with two blanks and cut to the 30 positions of the field at 77. The
    // first takes 27 characters, so only the "M" of the second remains.
    t.Instrucoes = QStringList{QStringLiteral("Não receber após vencimento"), QStringLiteral("Multa de 2%")};
    t.TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar;           // not written by this layout
    t.EspecieDocumento = TEspecieDocumento::edRecibo;             // idem
    const QStringList lines = remessa(c);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], record(400, {{1, "01REMESSA01"}, {12, "COBRANCA" + sp(7)}, {27, "1234"}, {31, "00000005678"},
                                     {42, "0"}, {43, sp(4)}, {47, "FRIGORIFICO BOA CARNE LTDA" + sp(4)}, {77, "104"},
                                     {80, "C ECON FEDERAL "}, {95, "150324"}, {101, sp(289)}, {390, "00042"},
                                     {395, "000001"}}));
    // The "1" of the wallet is padded to "01" at 107, and the check digit 6 follows the ten-digit
    // number at 73. The district has 12 positions here, against 15 in the 240 layout.
    EXPECT_EQ(lines[1],
              record(400, {{1, "1"}, {2, "02"}, {4, "12345678000195"}, {18, "1234"}, {22, "00000005678"}, {33, "0"},
                           {34, sp(2)}, {36, "00"}, {38, "DOC-1" + sp(20)}, {63, "0000000123"}, {73, "6"}, {74, sp(3)},
                           {77, "NAO RECEBER APOS VENCIMENTO  M"}, {107, "01"}, {109, "01"}, {111, "DOC-1" + sp(5)},
                           {121, "100424"}, {127, "0000000123456"}, {140, "104"}, {143, zeros(5)}, {148, "09"},
                           {150, "N"}, {151, "150324"}, {157, sp(4)}, {161, zeros(13)}, {174, zeros(6)},
                           {180, zeros(13)}, {193, zeros(13)}, {206, zeros(13)}, {219, "01"}, {221, "00012345678909"},
                           {235, "JOSE DA SILVA" + sp(27)}, {275, "RUA DAS FLORES 100 APTO 2" + sp(15)},
                           {315, "CENTRO" + sp(6)}, {327, "88010000"}, {335, "FLORIANOPOLIS" + sp(2)}, {350, " S"},
                           {352, zeros(6)}, {358, zeros(10)}, {368, sp(22)}, {390, "00"}, {392, "00"}, {394, "1"},
                           {395, "000002"}}));
    // Header 1, detail 2, trailer 3: the trailer's own running number gives the number of lines in
    // the file.
    EXPECT_EQ(lines[2], record(400, {{1, "9"}, {2, sp(393)}, {395, "000003"}}));
}

TEST_F(Cnab400Caixa, TwoTitlesNumberFourLinesAndForeignTitlesAreRefused) {
    TkwCobranca c;
    preencherCobranca(c, QStringLiteral("104"), 2);
    const QStringList lines = remessa(c);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[3].right(6), QStringLiteral("000004"));
    // The code "1" is stored as "001", which is not 104. The message of this layout names the bank
    // but not the title.
    c.Titulos[1].Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("1"));
    EXPECT_BOLETO_ERROR(remessa(c), "Titulo não pertence ao banco 104 - Caixa Econ. Federal");
}

TEST_F(Cnab400Caixa, ReadsTheReturn) {
    TkwCobranca c;
    // Two details that differ only in their occurrence: 021 has to give a paid title and 099 a
    // refused one.
    ASSERT_TRUE(banco.LerRetorno(c, {header(), detail(), detail("099"), trailer()}));
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(c.NumeroArquivo, 42);
    EXPECT_EQ(c.DataArquivo, dia(15, 3, 2024));
    ASSERT_EQ(c.Titulos.Count(), 2);
    const TkwTitulo& t = c.Titulos[0];
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    // The reason field receives the occurrence code as it stands in the file, next to the enum
    // value derived from it.
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringLiteral("021"));
    EXPECT_EQ(c.Titulos[1].TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroRecusado);
    EXPECT_EQ(t.Cedente.Nome, QStringLiteral("FRIGORIFICO BOA CARNE LTDA"));
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("00000005678"));
    EXPECT_EQ(t.NossoNumero, QStringLiteral("0000000123"));
    EXPECT_EQ(t.Carteira, QStringLiteral("01"));
    EXPECT_EQ(t.ValorDocumento, reais(123456));
    EXPECT_EQ(t.ValorDespesaCobranca, reais(250));
    EXPECT_EQ(t.ValorOutrosCreditos, reais(700));
    EXPECT_EQ(t.DataCredito, dia(12, 4, 2024));
    EXPECT_EQ(t.Sacado.Nome.trimmed(), QStringLiteral("JOSE DA SILVA"));
}

// Both faulty headers are built 400 wide, so that they reach the checks on content. The first
// lacks the "01COBRANCA" part of the mark; the second has the full mark and fails only on the
// bank.
TEST_F(Cnab400Caixa, ReturnChecks) {
    TkwCobranca c;
    c.NomeArquivo = QStringLiteral("RET.TXT");
    // An empty list has no first line to judge the layout by, and is refused with its own message.
    EXPECT_BOLETO_ERROR(banco.LerRetorno(c, {}), "O retorno está vazio. Não há dados para processar");
    EXPECT_BOLETO_ERROR(banco.LerRetorno(c, {Line(400).put(1, "02RETORNO"), trailer()}),
                        "RET.TXT não é um arquivo de retorno de cobrança com layout CNAB400");
    EXPECT_BOLETO_ERROR(banco.LerRetorno(c, {Line(400).put(1, "02RETORNO01COBRANCA").put(77, "341"), trailer()}),
                        "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal");
}

TEST_F(Cnab400Caixa, RoundTripOfTheTitlesSent) {
    TkwCobranca enviada;
    preencherCobranca(enviada, QStringLiteral("104"), 2);
    const QStringList lines = remessa(enviada);
    QStringList ret{header()};
    // Starts at 1 and stops before the last line, which leaves out the remittance's header and
    // trailer. The amount moves from position 127 in the remittance to 153 in the return; the
    // other two fields keep their positions.
    for (int i = 1; i + 1 < lines.size(); ++i)
        ret << detail().put(38, lines[i].mid(37, 25)).put(63, lines[i].mid(62, 10)).put(153, lines[i].mid(126, 13));
    TkwCobranca recebida;
    ASSERT_TRUE(banco.LerRetorno(recebida, ret << trailer()));
    ASSERT_EQ(recebida.Titulos.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(recebida.Titulos[i].NossoNumero.toInt(), enviada.Titulos[i].NossoNumero.toInt());
        // The field is 25 wide and filled with blanks, so "DOC-1" matches only after trimming.
        EXPECT_EQ(recebida.Titulos[i].SeuNumero.trimmed(), enviada.Titulos[i].SeuNumero);
        EXPECT_EQ(recebida.Titulos[i].ValorDocumento, enviada.Titulos[i].ValorDocumento);
    }
}

}  // namespace
