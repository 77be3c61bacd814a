/*
 * Checks the 240-column files of bank 104 in both directions. Remittance tests fill a collection
 * with sample titles, generate the lines and compare them with records spelled out by position;
 * return tests build lines by hand, read them and look at the resulting titles. A remittance has a
 * file header, a batch header, a P and Q pair per title, and two trailers. A return carries a T
 * segment and normally a U segment per title between the same kind of headers and trailers. The
 * last test joins both directions by feeding remittance fields into a return.
 */
#include "FileTestSupport.h"

#include "bankslips/files/Cnab240Caixa.h"

using namespace kwtest;

namespace {

class Cnab240Caixa : public FileTest {
protected:
    TkwBanco104Arquivos banco;

    QStringList remessa(TkwCobranca& c) {
        // The layout of the collection decides what GerarRemessa writes, and a new collection
        // starts with the 400 layout, so it has to be set before the call.
        c.LayoutArquivo = TLayoutArquivo::laCNAB240;
        return gerar(banco, c);
    }
    // The titles are numbered 1001, 1002 and so on, which is how the refusal tests can tell which
    // title a message names.
    static TkwCobranca cobranca(int n) {
        TkwCobranca c;
        preencherCobranca(c, QStringLiteral("104"), n);
        return c;
    }

    // File header of a return. The "2" at position 143 marks a return; the remittance header has
    // "1" there. The payee data placed here is what the reader gives to the titles. There is no
    // date or file number in it, because the reader is expected to take those from the batch
    // header.
    static QString header() {
        return Line(240).put(1, "104").put(8, "0").put(18, "2").put(19, "12345678000195").put(33, "0000000000654321")
            .put(53, "01234").put(58, "5").put(59, "000000005678").put(71, "0").put(73, "FRIGORIFICO BOA CARNE LTDA")
            .put(143, "2");
    }
    // "T01" at position 9 marks a batch of returned titles. This line also supplies the file
    // number 42 and the file date. It returns a Line rather than a QString so that a test can
    // still overwrite positions.
    static Line lote() { return Line(240).put(1, "104").put(9, "T01").put(184, "00000042").put(192, "15032024"); }
    // First record of a returned title, with the occurrence code at position 16 as its variable
    // part. Amounts are whole cents without a decimal point, so 000000000123456 stands for
    // 1234.56.
    static Line segT(const char* ocorrencia = "06") {
        return Line(240).put(14, "T").put(16, ocorrencia).put(47, "0012345678").put(59, "00000778899")
            .put(74, "10042024").put(82, "000000000123456").put(133, "1").put(134, "000012345678909")
            .put(149, "JOSE DA SILVA").put(199, "000000000000250").put(214, "MOTIVO0001");
    }
    // Second record of a returned title, with the amounts settled and the credit date. The amounts
    // differ from one another so that a field read from the wrong position shows up. The one at
    // 108 is padded with blanks instead of zeros, and must still read as 300 cents.
    static Line segU() {
        return Line(240).put(14, "U").put(18, "000000000000041").put(33, "000000000000500").put(48, "000000000001000")
            .put(63, "000000000000011").put(108, "            300").put(123, "000000000000700").put(146, "12042024");
    }
    // The reader takes the last two lines as trailers, so return files in these tests need two
    // closing lines or their last segments would be skipped.
    static QStringList trailers() { return {Line(240).put(1, "104").put(8, "5"), Line(240).put(1, "104").put(8, "9")}; }
};

TEST_F(Cnab240Caixa, GoldenRecords) {
    TkwCobranca c = cobranca(1);
    TkwTitulo& t = c.Titulos[0];
    // Replaces the short 1001 with eleven digits, which fill the field at position 47 of segment P
    // exactly.
    t.NossoNumero = QStringLiteral("12345678901");
    // Digits only, because this number is expected twice in segment P: padded with zeros to eleven
    // digits at 63, and as plain text at 196.
    t.SeuNumero = QStringLiteral("778899");
    // Five days after the due date of 10 April, which becomes code 1 and "05" at positions 221 and
    // 222.
    t.DataProtesto = dia(15, 4, 2024);
    const QStringList lines = remessa(c);
    ASSERT_EQ(lines.size(), 6);
    // The last digit covers agency and account without their own check digits. For 01234 and
    // 000000005678, weights 2 to 9 from the right give 86 + 70 = 156; 156 mod 11 = 2, and 11 - 2 =
    // 9.
    const QString conta = QStringLiteral("01234500000000567809");  // agency, digit, account, digit, modulo 11
    const QString nome = QStringLiteral("FRIGORIFICO BOA CARNE LTDA") + sp(4);
    EXPECT_EQ(lines[0], record(240, {{1, "104"}, {4, "0000"}, {8, "0"}, {9, sp(9)}, {18, "2"}, {19, "12345678000195"},
                                     {33, "0000000000654321"}, {49, sp(4)}, {53, conta}, {73, nome},
                                     {103, "CAIXA ECONOMICA FEDERAL" + sp(7)}, {133, sp(10)}, {143, "1"},
                                     {144, "15032024"}, {152, "102030"}, {158, "000042"}, {164, "030"},
                                     {167, "00000"}, {172, sp(20)}, {192, sp(20)}, {212, sp(29)}}));
    // The inscription number takes 15 positions here against 14 in the file header, so the fields
    // after it, up to the name, sit one position further right.
    EXPECT_EQ(lines[1], record(240, {{1, "104"}, {4, "0001"}, {8, "1"}, {9, "R"}, {10, "01"}, {12, "00"}, {14, "020"},
                                     {17, " "}, {18, "2"}, {19, "012345678000195"}, {34, "0000000000654321"},
                                     {50, sp(4)}, {54, conta}, {74, nome}, {104, sp(40)}, {144, sp(40)},
                                     {184, "00000042"}, {192, "15032024"}, {200, sp(8)}, {208, sp(33)}}));
    // Segment P holds the title itself. The interest of 41 cents has code 1 but zeros for its
    // date, since the sample title sets none, and the missing write-off date gives code 2 with 000
    // days.
    EXPECT_EQ(lines[2],
              record(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {9, "00001"}, {14, "P"}, {15, " "}, {16, "01"},
                           {18, conta}, {38, sp(9)}, {47, "12345678901"}, {58, "1"}, {59, "1"}, {60, "1"}, {61, "22"},
                           {63, "00000778899"}, {74, sp(4)}, {78, "10042024"}, {86, "000000000123456"},
                           {101, "00000"}, {106, " "}, {107, "02"}, {109, "A"}, {110, "15032024"}, {118, "1"},
                           {119, "00000000"}, {127, "000000000000041"}, {142, "0"}, {143, zeros(8)}, {151, zeros(15)},
                           {166, zeros(15)}, {181, "000000000001000"}, {196, "778899" + sp(19)}, {221, "1"},
                           {222, "05"}, {224, "2"}, {225, "000"}, {228, "09"}, {230, sp(10)}, {240, " "}}));
    // Segment Q holds the payer. Street, number and complement are joined into one field of 40.
    // The seven-digit postal code is filled with a zero on the right, while the one-letter state
    // is filled with a blank on the left.
    EXPECT_EQ(lines[3],
              record(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {9, "00002"}, {14, "Q"}, {15, " "}, {16, "01"}, {18, "1"},
                           {19, "000012345678909"}, {34, "JOSE DA SILVA" + sp(27)},
                           {74, "RUA DAS FLORES 100 APTO 2" + sp(15)}, {114, "CENTRO" + sp(9)}, {129, "88010000"},
                           {137, "FLORIANOPOLIS" + sp(2)}, {152, " S"}, {154, "0"}, {155, zeros(15)}, {170, sp(40)},
                           {210, sp(3)}, {213, sp(20)}, {233, sp(8)}}));
    // The batch count includes its own header and trailer: 1 + 2 segments + 1 = 4.
    EXPECT_EQ(lines[4], record(240, {{1, "104"}, {4, "0001"}, {8, "5"}, {9, sp(9)}, {18, "000004"}, {24, zeros(6)},
                                     {30, zeros(17)}, {47, sp(23)}, {70, zeros(6)}, {76, zeros(17)}, {93, sp(31)},
                                     {124, sp(117)}}));
    // The file count adds the two file records to the batch: 4 + 2 = 6.
    EXPECT_EQ(lines[5], record(240, {{1, "104"}, {4, "9999"}, {8, "9"}, {9, sp(9)}, {18, "000001"}, {24, "000006"},
                                     {30, sp(6)}, {36, sp(205)}}));
}

TEST_F(Cnab240Caixa, CountsAndSegmentNumbers) {
    TkwCobranca c = cobranca(3);
    const QStringList lines = remessa(c);
    ASSERT_EQ(lines.size(), 10);
    for (const QString& l : lines) EXPECT_EQ(l.size(), 240);
    // Segments are numbered through the batch and do not restart per title, so the third title has
    // 5 and 6. The column is 8 because mid counts from 0 and the field starts at position 9.
    EXPECT_EQ(lines[6].mid(8, 6), QStringLiteral("00005P"));
    EXPECT_EQ(lines[7].mid(8, 6), QStringLiteral("00006Q"));
    EXPECT_EQ(lines[8].mid(17, 6), QStringLiteral("000008"));
    EXPECT_EQ(lines[9].mid(23, 6), QStringLiteral("000010"));
}

// Each case changes one title and compares a stretch of segment P that may span several fields:
// pos is the 1-based start, and expected sets the length. Interest and discount read as code,
// eight-digit date and amount in cents. Protest and write-off read as code and days counted from
// the due date, so 10 May against 10 April gives "1" and "030". A protest date before the due date
// counts as none.
TEST_F(Cnab240Caixa, InterestDiscountProtestAndWriteOffCodes) {
    struct Case {
        const char* what;
        void (*set)(TkwTitulo&);
        int pos;
        const char* expected;
    } cases[] = {
        {"no interest", [](TkwTitulo& t) { t.ValorMoraJuros = Currency{}; }, 118, "4000000000000000000000000"},
        {"interest without date", [](TkwTitulo& t) { t.ValorMoraJuros = reais(150); }, 118,
         "100000000000000000000150"},
        {"interest with date",
         [](TkwTitulo& t) { t.ValorMoraJuros = reais(150); t.DataMoraJuros = dia(11, 4, 2024); }, 118,
         "111042024000000000000150"},
        {"discount", [](TkwTitulo& t) { t.ValorDesconto = reais(99); t.DataDesconto = dia(1, 4, 2024); }, 142,
         "101042024000000000000099"},
        {"protest 5 days", [](TkwTitulo& t) { t.DataProtesto = dia(15, 4, 2024); }, 221, "105"},
        {"protest 123 days", [](TkwTitulo& t) { t.DataProtesto = dia(11, 8, 2024); }, 221, "123"},
        {"no protest", [](TkwTitulo& t) { t.DataProtesto = QDateTime(); }, 221, "300"},
        {"protest before due date", [](TkwTitulo& t) { t.DataProtesto = dia(1, 4, 2024); }, 221, "300"},
        {"write-off 30 days", [](TkwTitulo& t) { t.DataBaixa = dia(10, 5, 2024); }, 224, "1030"},
        {"no write-off", [](TkwTitulo& t) { t.DataBaixa = QDateTime(); }, 224, "2000"},
    };
    for (const Case& k : cases) {
        // A new collection per case keeps the change made by one case out of the next.
        TkwCobranca c = cobranca(1);
        k.set(c.Titulos[0]);
        const QString expected = QString::fromLatin1(k.expected);
        EXPECT_EQ(remessa(c)[2].mid(k.pos - 1, expected.size()), expected) << k.what;
    }
}

TEST_F(Cnab240Caixa, TestFileAndInscriptionCodes) {
    TkwCobranca c = cobranca(1);
    c.TipoMovimento = TTipoMovimento::tmRemessaTeste;
    // The same "other" type is written as 3 for the payee, in both headers, but as 9 for the payer
    // in segment Q.
    c.Titulos[0].Cedente.TipoInscricao = TTipoInscricao::tiOutro;
    c.Titulos[0].Sacado.TipoInscricao = TTipoInscricao::tiOutro;
    const QStringList lines = remessa(c);
    EXPECT_EQ(lines[0].mid(191, 20), QStringLiteral("REMESSA-TESTE") + sp(7));
    EXPECT_EQ(lines[0].mid(17, 1), QStringLiteral("3"));
    EXPECT_EQ(lines[1].mid(17, 1), QStringLiteral("3"));
    EXPECT_EQ(lines[3].mid(17, 1), QStringLiteral("9"));
}

TEST_F(Cnab240Caixa, RemittanceRefusals) {
    TkwCobranca vazia;
    vazia.LayoutArquivo = TLayoutArquivo::laCNAB240;
    QStringList lines;
    EXPECT_BOLETO_ERROR(banco.GerarRemessa(vazia, lines), "Não há títulos para gerar remessa");
    TkwCobranca c = cobranca(2);
    // Only the second title is moved to another bank, so the message has to name 1002, not the
    // first title.
    c.Titulos[1].Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("341"));
    EXPECT_BOLETO_ERROR(remessa(c), "O título (Nosso Número: 1002) não pertence ao banco 104 (Caixa Econ. Federal)");
    c = cobranca(1);
    c.Titulos[0].TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta;
    EXPECT_BOLETO_ERROR(remessa(c), "Ocorrência inválida em remessa - Nosso número: 1001 / Seu número: DOC-1");
    c = cobranca(1);
    c.LayoutArquivo = TLayoutArquivo::laOutro;
    lines = QStringList{QStringLiteral("kept")};
    // An unsupported layout is not an error: the call returns false, and the line already in the
    // list must survive.
    EXPECT_FALSE(banco.GerarRemessa(c, lines));
    EXPECT_EQ(lines, QStringList{QStringLiteral("kept")});
}

TEST_F(Cnab240Caixa, ReadsSegmentsTAndU) {
    TkwCobranca c;
    ASSERT_TRUE(banco.LerRetorno(c, QStringList{header(), lote(), segT(), segU()} + trailers()));
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB240);
    EXPECT_EQ(c.NumeroArquivo, 42);
    EXPECT_EQ(c.DataArquivo, dia(15, 3, 2024));
    ASSERT_EQ(c.Titulos.Count(), 1);
    const TkwTitulo& t = c.Titulos[0];
    EXPECT_EQ(t.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    // Codes and account numbers keep the leading zeros of the file; they are read as text, not
    // converted to numbers.
    EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("0000000000654321"));
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("000000005678"));
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoAgencia, QStringLiteral("5"));
    EXPECT_EQ(t.Cedente.Nome, QStringLiteral("FRIGORIFICO BOA CARNE LTDA"));
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero, QStringLiteral("0012345678"));
    EXPECT_EQ(t.SeuNumero, QStringLiteral("00000778899"));
    EXPECT_EQ(t.DataVencimento, dia(10, 4, 2024));
    EXPECT_EQ(t.ValorDocumento, reais(123456));
    EXPECT_EQ(t.Sacado.TipoInscricao, TTipoInscricao::tiPessoaFisica);
    EXPECT_EQ(t.Sacado.Nome, QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(t.ValorDespesaCobranca, reais(250));
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringLiteral("MOTIVO0001"));
    EXPECT_EQ(t.ValorMoraJuros, reais(41));
    EXPECT_EQ(t.ValorDesconto, reais(500));
    EXPECT_EQ(t.ValorAbatimento, reais(1000));
    EXPECT_EQ(t.ValorIOF, reais(11));
    EXPECT_EQ(t.ValorOutrasDespesas, reais(300));
    EXPECT_EQ(t.ValorOutrosCreditos, reais(700));
    EXPECT_EQ(t.DataCredito, dia(12, 4, 2024));
}

TEST_F(Cnab240Caixa, SegmentTWithoutUKeepsThePreviousAmountsAndTheTrailersAreNotRead) {
    TkwCobranca c;
    // The final T and U stand where the trailers belong, so they are not read and two titles
    // result instead of three. The "09" title has no U segment of its own.
    banco.LerRetorno(c, QStringList{header(), lote(), segT("02"), segU(), segT("09")} + QStringList{segT(), segU()});
    ASSERT_EQ(c.Titulos.Count(), 2);
    EXPECT_EQ(c.Titulos[0].TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroConfirmado);
    EXPECT_EQ(c.Titulos[1].TipoOcorrencia, TTipoOcorrencia::toRetornoBaixado);
    // 41 cents came with the U segment of the first title and carries over to the second.
    EXPECT_EQ(c.Titulos[1].ValorMoraJuros, reais(41));
}

// The order of the checks is part of what is tested. The blank header would fail on bank and
// record type too, yet must be reported for the missing return mark; the one with bank 341 also
// lacks a record type, yet must be reported for its bank.
TEST_F(Cnab240Caixa, HeaderChecksInOrder) {
    struct Case {
        QString header;
        QString lote;
        const char* message;
    } cases[] = {
        {Line(240), lote(), "RET.TXT não é um arquivo de retorno de cobrança com layout CNAB240"},
        {Line(240).put(143, "2").put(1, "341"), lote(), "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"},
        {Line(240).put(143, "2").put(1, "104").put(8, "1"), lote(),
         "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"},
        {header(), Line(240).put(9, "T02"), "Este não é um lote de retorno de cobrança"},
        {header().left(239), lote(), "Tamanho de registro diferente de 240 bytes. Tamanho = 239 bytes"},
    };
    for (const Case& k : cases) {
        TkwCobranca c;
        c.NomeArquivo = QStringLiteral("RET.TXT");
        // Calls the 240 reader directly, because LerRetorno chooses the layout from the line
        // length before any of these checks.
        EXPECT_BOLETO_ERROR(LerRetornoCNAB240(banco, c, QStringList{k.header, k.lote} + trailers()), k.message);
    }
    TkwCobranca c;
    EXPECT_BOLETO_ERROR(banco.LerRetorno(c, {QString(300, u' ')}), "Tamanho de registro inválido: 300");
    // The layout starts as CNAB400, so finding laOutro here shows that the length check sets it
    // before raising the error.
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laOutro);
}

TEST_F(Cnab240Caixa, RoundTripOfTheTitlesSent) {
    TkwCobranca enviada = cobranca(2);
    const QStringList lines = remessa(enviada);
    QStringList ret{header(), lote()};
    for (int i = 0; i < 2; ++i) {
        const QString& p = lines[2 + 2 * i];
        // The remittance writes the bank's number with eleven digits at 47, but segment T holds
        // ten; starting mid at index 47 skips the first digit and keeps the last ten.
        ret << segT().put(47, p.mid(47, 10)).put(59, p.mid(62, 11)).put(74, p.mid(77, 8)).put(82, p.mid(85, 15))
            << segU();
    }
    TkwCobranca recebida;
    ASSERT_TRUE(banco.LerRetorno(recebida, ret + trailers()));
    ASSERT_EQ(recebida.Titulos.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        // Compared as integers, because 1001 comes back with leading zeros.
        EXPECT_EQ(recebida.Titulos[i].NossoNumero.toInt(), enviada.Titulos[i].NossoNumero.toInt());
        EXPECT_EQ(recebida.Titulos[i].DataVencimento, enviada.Titulos[i].DataVencimento);
        EXPECT_EQ(recebida.Titulos[i].ValorDocumento, enviada.Titulos[i].ValorDocumento);
    }
}

}  // namespace
