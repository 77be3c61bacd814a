/*
 * Runs each bank's rules over fixed titles and compares the results with expected texts.
 * fillCommon sets the shared account and payee, and each test adds the values it varies before
 * asking the bank for its check digit, its free field or its printed fields. The rule test goes
 * both through the registry and through the title, which must agree. Banks are registered before
 * each test, and a fixed clock keeps results that depend on the current year stable.
 */
#include "bankslips/BancoRegistry.h"
#include "bankslips/BoletoError.h"
#include "bankslips/Clock.h"
#include "bankslips/TkwTitulo.h"
#include "bankslips/banks/TkwBanco399.h"

#include <gtest/gtest.h>

using namespace kw::boleto;

namespace {

// One title per row: the common account and payee below, with the row's own values. The expected
// digits and free fields were worked out by hand-written reference arithmetic over the banks' rule
// tables, independently of this code.
struct RuleCase {
    // Three-digit code, used both to select the title's bank and to build the class name for the
    // registry.
    const char* code;
    const char* nossoNumero;
    // Its length can choose the layout: for bank 001, six digits give a free field that starts
    // with the nosso número, while seven digits give one that starts with six zeros and the number
    // filled to 17 digits.
    const char* convenio;
    const char* cedente;
    // Code of a correspondent bank; empty when there is none.
    const char* correspondente;
    // Text, not a number: bank 399 with correspondent 637 takes it as it stands. "8" gives the
    // account part 2345678 and "89" gives 3456789, seven characters both times.
    const char* digitoConta;
    // 0 selects the non-registered variant. For bank 748 the free field then starts with 3 instead
    // of 1, and its last digit changes from 1 to 5.
    int cobrancaRegistrada;
    const char* parcela;
    // Read by bank 104: true puts all seven digits 7654321 at the front of the free field, while
    // false uses the last six, 654321, followed by 3.
    bool cedente7posicoes;
    // Expected check digit as text, because it may be the letter "P" or, for bank 021, two digits.
    const char* digito;
    // Expected free field, 25 characters long, which becomes the end of the bar code.
    const char* campoLivre;
};

// The first 27 rows give each bank the same input; the later ones change a value to reach another
// branch. Bank 237 shows the composition: agency 1234, carteira 09, number 12345678901, account
// 1234567 and a closing 0 make 1234091234567890112345670. With correspondent 229 or 707 the payee
// code 7654321 takes the account's place.
const RuleCase kRuleCases[] = {
    {"001", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "0", "1234567890112340765432109"},
    {"004", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "7", "1234123456785678901709000"},
    {"021", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "40", "4567890100012345678402145"},
    {"033", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "0", "9765432101234567890100009"},
    {"104", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "0", "6543213000001203456789019"},
    {"212", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "4", "1234009012345623456789014"},
    {"224", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "4", "1234009012345623456789014"},
    {"237", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "0", "1234091234567890112345670"},
    {"246", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "4", "1234009012345623456789014"},
    {"275", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "2", "1234123456780012345678901"},
    {"329", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "0", "1234091234567890112345670"},
    {"341", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "4", "0094567890141234345674000"},
    {"347", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "8", "1234765432120012345678901"},
    {"356", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "2", "1234123456720012345678901"},
    {"399", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "3", "2345678901312343456708001"},
    {"409", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "3", "0424011012345234567890131"},
    {"422", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "4", "7012340123456734567890142"},
    {"453", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "5", "0234123456789156789015000"},
    {"457", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "0", "1234091234567890112345670"},
    {"479", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "4", "0076543210001234567890148"},
    {"604", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "4", "1234009012345623456789014"},
    {"643", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "4", "1234009012345623456789014"},
    {"653", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "5", "3000045678901876543210000"},
    {"707", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "4", "1234009012345623456789014"},
    {"745", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "0", "3009000123456123456789010"},
    {"748", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "9", "1945678901912340754321101"},
    {"756", "12345678901", "123456", "7654321", "", "8", 1, "1", false, "9", "9123409654321356789019100"},
    {"001", "12345678901", "1234567", "7654321", "", "8", 1, "1", false, "0", "0000000000001234567890109"},
    {"033", "1234567", "123456", "7654321", "", "8", 1, "1", false, "9", "9765432100000123456790009"},
    {"104", "12345678901234567", "123456", "7654321", "", "8", 1, "1", true, "5", "7654321345167829012345674"},
    {"237", "12345678901", "123456", "7654321", "320", "8", 1, "1", false, "0", "1234091234567890112345670"},
    {"237", "12345678901", "123456", "7654321", "422", "8", 1, "1", false, "7", "1234092645678901412345670"},
    {"237", "12345678901", "123456", "7654321", "229", "8", 1, "1", false, "0", "1234091234567890176543210"},
    {"237", "12345678901", "123456", "7654321", "707", "8", 1, "1", false, "0", "1234091234567890176543210"},
    {"237", "00000000002", "123456", "7654321", "", "8", 1, "1", false, "P", "1234090000000000212345670"},
    {"329", "00000000002", "123456", "7654321", "", "8", 1, "1", false, "P", "1234090000000000212345670"},
    {"399", "1234567890123", "123456", "7654321", "", "8", 0, "1", false, "0", "7654321000123456789001252"},
    {"399", "12345678901", "123456", "7654321", "637", "8", 1, "1", false, "3", "2345678901312342345678001"},
    {"399", "12345678901", "123456", "7654321", "637", "89", 1, "1", false, "3", "2345678901312343456789001"},
    {"748", "12345678901", "123456", "00000", "", "8", 1, "1", false, "0", "1945678901012340734567102"},
    {"748", "12345678901", "123456", "7654321", "", "8", 0, "1", false, "9", "3945678901912340754321105"},
    {"756", "12345678901", "123456", "7654321", "", "8", 1, "12", false, "9", "9123409654321356789019120"},
    {"021", "7", "123456", "7654321", "", "8", 1, "1", false, "87", "0000000700012345678402170"},
};

// Fills what the tests share. The values differ from one another where possible, so a bank that
// takes the wrong field produces a visibly different text. Bank, nosso número, payee code and
// account digit are left to the caller.
void fillCommon(TkwTitulo& t) {
    TkwContaBancaria& conta = t.Cedente.ContaBancaria;
    conta.CodigoAgencia = "1234";
    conta.DigitoAgencia = "5";
    conta.PostoAgencia = "07";
    conta.NumeroConta = "1234567";
    conta.TipoConta = "01";
    conta.TipoContrato = "12";
    conta.NumeroContrato = "3456789";
    conta.DigitoContrato = "1";
    conta.CodigoAgenciaCorrespondente = "45";
    // The spaces are deliberate input: the printed cases tell a trimmed "12" from an untouched "
    // 12 " and from a zero-filled "0000012".
    conta.UsoBanco = " 12 ";
    conta.ImprimirDigitoBoleto = 1;
    t.Cedente.DigitoCodigoCedente = "3";
    t.Cedente.CodigoEmpresaBanco = "87654321";
    t.Carteira = "09";
    // Used as stored by the non-registered row of bank 399, whose free field ends in 0125 and 2.
    // The due date below would give 0104 instead.
    t.DataJuliana = "0125";
    t.DataVencimento = QDateTime(QDate(2024, 1, 10), QTime(0, 0));
    t.EspecieDocumento = TEspecieDocumento::edRecibo;
}

class BankRules : public ::testing::Test {
protected:
    void SetUp() override { registerBanks(); }
    // With correspondent 422 the number part of the free field is 26456789014: the year, the last
    // eight digits of the nosso número and a digit. Without a fixed date that row would fail in
    // another year.
    FixedClock clock_{QDate(2026, 12, 17)};  // correspondent 422 of bank 237 writes the year's "26"
};

}  // namespace

TEST_F(BankRules, CheckDigitAndFreeFieldOfEveryBank) {
    for (const RuleCase& c : kRuleCases) {
        // A new title for each row, so nothing a bank stored while handling the previous row can
        // affect the next.
        TkwTitulo t;
        fillCommon(t);
        t.Cedente.ContaBancaria.Banco.SetCodigo(c.code);
        t.NossoNumero = c.nossoNumero;
        t.Cedente.CodigoConvenio = c.convenio;
        t.Cedente.CodigoCedente = c.cedente;
        t.Cedente.ContaBancaria.BancoCorrespondente = c.correspondente;
        t.Cedente.ContaBancaria.DigitoConta = c.digitoConta;
        t.CobrancaRegistrada = c.cobrancaRegistrada;
        t.Parcela = c.parcela;
        t.Cedente.Cedente7posicoes = c.cedente7posicoes;
        // The bank object is created directly by class name, while the title finds its own through
        // the code set above. Both ways must give the same digit.
        const auto banco = BancoRegistry::Criar(QStringLiteral("TkwBanco") + c.code);
        // Stops the test before a null bank is used.
        ASSERT_TRUE(banco) << c.code;
        // Several rows share a bank code, so the trace adds the number and the correspondent to
        // identify the failing one.
        SCOPED_TRACE(std::string(c.code) + " NN " + c.nossoNumero + " corr " + c.correspondente);
        EXPECT_EQ(banco->CalcularDigitoNossoNumero(t), c.digito);
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), c.digito);
        EXPECT_EQ(banco->GetCampoLivreCodigoBarra(t), c.campoLivre);
    }
}

namespace {

// Expected texts of the five fields that FormatarBoleto writes for one common title. An empty text
// means that the bank clears the field, which differs from leaving it alone. The digit after the
// last dash of a nosso número is usually the check digit from the rule table, as in 12345678901-0
// for bank 001.
struct PrintedCase {
    const char* code;
    const char* agenciaCodigoCedente;
    const char* nossoNumero;
    const char* carteira;
    const char* especie;
    const char* uso;
};

// "unchanged": the bank leaves the caller's value.
const PrintedCase kPrintedCases[] = {
    {"001", "1234-5/07654321-3", "12345678901-0", "09", "DM", "12"},
    {"004", "1234-5/7654321-3", "5678901-7", "09", "DM", "12"},
    {"021", "1234/00007654321-3", "45678901-40", "09", "DM", "12"},
    {"033", "1234/7654321", "012345678901-0", "009", "DM", "12"},
    {"104", "1234/654321-3", "00000012345678901-0", "09", "RC", "12"},
    {"212", "01234/076543213", "12345/009/2345678901-4", "009", "DM", "12"},
    {"224", "1234/0076543213", "1234/009/2345678901-4", "009", "DM", " 12 "},
    {"237", "1234-5/7654321-3", "09/12345678901-0", "09", "DM", " 12 "},
    {"246", "01234/076543213", "12345/009/2345678901-4", "009", "DM", "12"},
    {"275", "1234/1234567-8", "000012345678901-2", "9", "", "12"},
    {"329", "1234/7654321-3", "12345678901-0", "009", "DM", "0000012"},
    {"341", "1234/54321-3", "009/45678901-4", "009", "DM", "12"},
    {"347", "1234.7654321.2", "0012345678901", "09", "05", "12"},
    {"356", "1234/1234567-8", "5678901", "09", "DM", "12"},
    {"399", "1234/34567-08", "2345678901-3", "unchanged", "", "12"},
    {"409", "1234-5/654321-3", "1/23456789013/1", "09 ", "DM", "12"},
    {"422", "01234/07654321-3", "45678901-4", "09", "DM", "12"},
    {"453", "1234 01.1234567-8", "5678901-5", "CV", "DM", "0000000012"},
    {"457", "1234-5/7654321-3", "09/12345678901-0", "09", "DM", " 12 "},
    {"479", "1234/7654321", "   12345678901-4", "09 ", "DM", "12"},
    {"604", "12345/076543213", "12345/009/2345678901-4", "009", "DM", "12"},
    {"643", "1234/7654321", "1234/009/23456789014", "009", "DM", " 12 "},
    {"653", "1234/007654321-3", "45678901", "009", "DM", "12"},
    {"707", "1234-5/7654321-3", "12345/009/2345678901-4", "009", "DM", " 12 "},
    {"745", "1234/000123456", "2345678901-0", "unchanged", "unchanged", "12"},
    {"748", "1234.07.54321", "12/345678-9", "009", "DM", "0000012"},
    {"756", "1234/6543213", "5678901-9", "9", "DM", "12"},
};

}  // namespace

// Uses the same values as the first 27 rule rows. CobrancaRegistrada keeps its default, with which
// bank 399 prints its registered form.
TEST_F(BankRules, PrintedFieldsOfEveryBank) {
    for (const PrintedCase& c : kPrintedCases) {
        TkwTitulo t;
        fillCommon(t);
        t.Cedente.ContaBancaria.Banco.SetCodigo(c.code);
        t.NossoNumero = "12345678901";
        t.Cedente.CodigoConvenio = "123456";
        t.Cedente.CodigoCedente = "7654321";
        t.Cedente.ContaBancaria.DigitoConta = "8";
        t.Parcela = "1";
        // Each field starts with a marker text, so a field the bank does not write can be told
        // from one it empties. Bank 399 leaves the carteira, and bank 745 leaves both the carteira
        // and the kind.
        CamposBoleto campos{"unchanged", "unchanged", "unchanged", "unchanged", "unchanged"};
        BancoRegistry::Criar(QStringLiteral("TkwBanco") + c.code)->FormatarBoleto(t, campos);
        SCOPED_TRACE(c.code);
        EXPECT_EQ(campos.AAgenciaCodigoCedente, c.agenciaCodigoCedente);
        EXPECT_EQ(campos.ANossoNumero, c.nossoNumero);
        EXPECT_EQ(campos.ACarteira, c.carteira);
        EXPECT_EQ(campos.AEspecieDocumento, c.especie);
        EXPECT_EQ(campos.AUsoBanco, c.uso);
    }
}

// One title is changed step by step, so each part builds on the settings before it; moving a part
// can change what the later ones see. For the first number, weights 2 to 7 from the right over
// carteira and number give 2×2 + 9×7 = 67, which leaves 1 when divided by 11 and so prints "P".
TEST_F(BankRules, PrintedFieldsThatDependOnTheTitle) {
    TkwTitulo t;
    fillCommon(t);
    t.Cedente.CodigoCedente = "7654321";
    t.NossoNumero = "00000000002";  // remainder 1: the digit "P"
    t.Cedente.ContaBancaria.Banco.SetCodigo("237");
    CamposBoleto campos;
    BancoRegistry::Criar("TkwBanco237")->FormatarBoleto(t, campos);
    EXPECT_EQ(campos.ANossoNumero, "09/00000000002-P");

    t.NossoNumero = "12345678901";
    // This setting changes two fields of bank 237: the nosso número gets a three-digit carteira
    // and ends in the last seven digits of the number, and the bank-use text is filled with zeros
    // to seven characters instead of keeping its spaces.
    t.Cedente.ContaBancaria.NossoNumeroRegraPadrao = 1;
    BancoRegistry::Criar("TkwBanco237")->FormatarBoleto(t, campos);
    EXPECT_EQ(campos.ANossoNumero, "009/1234/5678901-0");
    EXPECT_EQ(campos.AUsoBanco, "0000012");

    // Bank 399's non-registered slip only empties the kind.
    t.CobrancaRegistrada = 0;
    CamposBoleto hsbc{"a", "n", "c", "DM", "u"};
    BancoRegistry::Criar("TkwBanco399")->FormatarBoleto(t, hsbc);
    EXPECT_EQ(hsbc.AAgenciaCodigoCedente, "a");
    EXPECT_EQ(hsbc.ANossoNumero, "n");
    EXPECT_EQ(hsbc.AEspecieDocumento, "");

    // Bank 756 prints the digit only when asked to.
    t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 0;
    BancoRegistry::Criar("TkwBanco756")->FormatarBoleto(t, campos);
    // With the setting at 1, the table above expects 5678901-9 from the same number.
    EXPECT_EQ(campos.ANossoNumero, "5678901");

    // Bank 104's kind comes from the document kind; kinds without a code empty it.
    t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantialIndicacao;
    BancoRegistry::Criar("TkwBanco104")->FormatarBoleto(t, campos);
    EXPECT_EQ(campos.AEspecieDocumento, "DMI");
    // The same title is formatted again, so the empty result also proves that the earlier "DMI"
    // was overwritten.
    t.EspecieDocumento = TEspecieDocumento::edWarrant;
    BancoRegistry::Criar("TkwBanco104")->FormatarBoleto(t, campos);
    EXPECT_EQ(campos.AEspecieDocumento, "");
}

// The letter sits in the middle of the number, so neither padding nor cutting it to a bank's
// length is the reason for the refusal. The title is otherwise filled in, which leaves the number
// as the cause.
TEST_F(BankRules, NonDigitInTheNossoNumeroRaisesAndProducesNothing) {
    TkwTitulo t;
    fillCommon(t);
    t.NossoNumero = "12A45";
    for (const char* code : {"001", "104", "237", "341", "653", "756"}) {
        t.Cedente.ContaBancaria.Banco.SetCodigo(code);
        EXPECT_THROW(t.CalcularDigitoNossoNumero(), BoletoError) << code;
    }
}

// The result is a number, day of year times ten plus the last digit of the year: 1×10 + 5 = 15 and
// 366×10 + 4 = 3664. Leading zeros are therefore lost, and a four-digit text has to be filled up
// again.
TEST_F(BankRules, JulianDateOfBank399IsDayOfYearAndLastDigitOfYear) {
    const TkwBanco399 hsbc;
    EXPECT_EQ(hsbc.DataJuliano(QDate(2025, 1, 1)), 15);      // "0015"
    EXPECT_EQ(hsbc.DataJuliano(QDate(2024, 12, 31)), 3664);  // leap year: day 366
}
