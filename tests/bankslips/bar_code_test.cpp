/*
 * Follows a title from its fields to the 44-digit code, the digitable line, the bar pattern and
 * the drawn image. The fixture holds a valid bank 237 title, and each test changes just what it
 * examines, so a different result comes from that change. The remaining tests call the due-date
 * factor and TkwCobCodBar directly with short inputs whose results can be worked out by hand.
 * Values that do not fit their fixed width must raise an error.
 */
#include "bankslips/BancoRegistry.h"
#include "bankslips/BoletoError.h"
#include "bankslips/DueDateFactor.h"
#include "bankslips/TkwCobCodBar.h"
#include "bankslips/TkwTitulo.h"

#include <gtest/gtest.h>

using namespace kw::boleto;

namespace {

QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// The bank 237 title of the published worked example.
class WorkedExample : public ::testing::Test {
protected:
    void SetUp() override {
        registerBanks();
        TkwContaBancaria& conta = titulo.Cedente.ContaBancaria;
        conta.Banco.SetCodigo("237");
        conta.CodigoAgencia = "1234";
        conta.NumeroConta = "1234567";
        titulo.Carteira = "09";
        titulo.NossoNumero = "12345678901";
        titulo.DataVencimento = day(2024, 1, 10);
        titulo.ValorDocumento = Currency::fromCents(12345);
    }
    TkwTitulo titulo;
};

}  // namespace

TEST_F(WorkedExample, BarCodeAndDigitableLine) {
    const TkwCobCodBar codigo = titulo.CodigoBarra();
    // The code reads 237, 9, check digit 4, factor 9591, amount 0000012345 and then the 25-digit
    // free field.
    EXPECT_EQ(codigo.Codigo, "23794959100000123451234091234567890112345670");
    // The first group, 237912340, ends in 5: doubling alternate digits from the right and adding
    // the digits of each product gives 35, and 40 − 35 = 5.
    EXPECT_EQ(codigo.LinhaDigitavel(), "23791.23405 91234.567898 01123.456707 4 95910000012345");
    // Bank 237 has no such key, so building its code leaves this field empty.
    EXPECT_EQ(titulo.ChaveASBACE, "");
}

TEST_F(WorkedExample, GeneralCheckDigitZeroBecomesOne) {
    titulo.ValorDocumento = Currency::fromCents(12355);  // modulo 11 of the other 43 digits gives 0
    EXPECT_EQ(titulo.CodigoBarra().Codigo, "23791959100000123551234091234567890112345670");
}

// The factor 1000 follows the check digit 8, and the rest of the code equals the worked example.
TEST_F(WorkedExample, FactorRestartsAt1000InTheBarCode) {
    titulo.DataVencimento = day(2025, 2, 22);
    EXPECT_EQ(titulo.CodigoBarra().Codigo, "23798100000000123451234091234567890112345670");
}

TEST_F(WorkedExample, AmountsTheTenDigitFieldCannotHoldAreRefused) {
    titulo.ValorDocumento = Currency::fromCents(10'000'000'000);  // 100 000 000.00
    EXPECT_THROW(titulo.CodigoBarra(), BoletoError);
    titulo.ValorDocumento = Currency::fromCents(-1);
    EXPECT_THROW(titulo.CodigoBarra(), BoletoError);
    // The largest amount that fills the field without overflowing, one cent below the refused one.
    titulo.ValorDocumento = Currency::fromCents(9'999'999'999);
    EXPECT_EQ(titulo.CodigoBarra().Codigo.mid(9, 10), "9999999999");
}

// Raw values count ten-thousandths, so 1234550 is exactly half a cent above 123.45 and rounds up,
// while 1234549 lies just below the half and rounds down.
TEST_F(WorkedExample, AmountIsRoundedToTheNearestCent) {
    titulo.ValorDocumento = Currency::fromRaw(1234550);  // 123.4550
    EXPECT_EQ(titulo.CodigoBarra().Codigo.mid(9, 10), "0000012346");
    titulo.ValorDocumento = Currency::fromRaw(1234549);
    EXPECT_EQ(titulo.CodigoBarra().Codigo.mid(9, 10), "0000012345");
}

TEST_F(WorkedExample, FreeFieldThatIsNotDigitsIsRefused) {
    titulo.NossoNumero = "1234567890X";  // bank 237's free field takes NN as stored
    EXPECT_THROW(titulo.CodigoBarra(), BoletoError);
    // Bank 399 with correspondent 637 puts the account digit in as stored: three characters make
    // a 26-character free field and a 45-digit code.
    titulo.NossoNumero = "12345678901";
    titulo.Cedente.ContaBancaria.Banco.SetCodigo("399");
    titulo.Cedente.ContaBancaria.BancoCorrespondente = "637";
    titulo.Cedente.ContaBancaria.DigitoConta = "123";
    EXPECT_THROW(titulo.CodigoBarra(), BoletoError);
    // Two characters are the most that still fit, which brings the code back to 44 digits.
    titulo.Cedente.ContaBancaria.DigitoConta = "12";
    EXPECT_EQ(titulo.CodigoBarra().Codigo.size(), 44);
}

TEST(FatorVencimento, BothSidesOfTheRestart) {
    // The factor counts days from 7 October 1997, so 10 January 2024 is day 9591. Day 9999 is the
    // last that fits; the next day, 10000, is written as 1000, which takes 9000 off the count.
    const struct { QDateTime date; const char* factor; } cases[] = {
        {day(1997, 10, 7), "0000"},
        {day(1997, 10, 8), "0001"},
        {day(2024, 1, 10), "9591"},
        {day(2025, 2, 21), "9999"},
        {day(2025, 2, 22), "1000"},
        {day(2025, 2, 23), "1001"},
        {QDateTime(QDate(2025, 2, 22), QTime(15, 30)), "1000"},  // the time of day does not count
        {day(2049, 10, 13), "9999"},
        {day(2049, 10, 14), "1000"},                              // and again every 9000 days
        {QDateTime(), "5710"},                                    // the zero date: day count -35710
    };
    for (const auto& c : cases) EXPECT_EQ(FatorVencimento(c.date), c.factor) << c.date.toString().toStdString();
}

TEST(LinhaDigitavel, FieldCheckDigitsAreModulo10OfEachGroup) {
    // A code of all zeros but the bank: every group's digit is computed on its own digits.
    const TkwCobCodBar codigo("00190000000000000000000000000000000000000000");
    // Group one holds 1 and 9: 1×2 + 9×1 = 11, and 20 − 11 = 9. Groups of zeros must give 0, not
    // 10.
    EXPECT_EQ(codigo.LinhaDigitavel(), "00190.00009 00000.000000 00000.000000 0 00000000000000");
}

TEST(PadraoBarras, InterleavedTwoOfFive) {
    // 0 is narrow and 1 is wide. Between the start 0000 and the stop 100, the bars of digit 1
    // (10001) alternate with the spaces of digit 2 (01001), giving 1001000011.
    EXPECT_EQ(TkwCobCodBar("12").PadraoBarras(), "00001001000011100");
    EXPECT_EQ(TkwCobCodBar("1").PadraoBarras(), "00000100101001100");  // a leading zero is added
    EXPECT_EQ(TkwCobCodBar("").PadraoBarras(), "0000100");
    EXPECT_EQ(TkwCobCodBar("1A").PadraoBarras(), "Erro");
}

TEST(Imagem, DrawsBarsOnePixelNarrowThreeWide) {
    const QImage bars = TkwCobCodBar("12").Imagem();
    // "00001001000011100": 12 narrow and 5 wide elements.
    ASSERT_EQ(bars.width(), 12 + 3 * 5);
    EXPECT_EQ(bars.height(), 50);
    // Elements alternate between black and white, starting with black; a wide one repeats its
    // pixel three times.
    const QString expected = QStringLiteral("1010" "111" "0" "1" "000" "1" "0" "1" "0" "111" "000" "111" "0" "1");
    QString drawn;
    // Reads one row at half height, which is enough because bars run vertically.
    for (int x = 0; x < bars.width(); ++x) drawn += bars.pixelColor(x, 25) == Qt::black ? u'1' : u'0';
    EXPECT_EQ(drawn, expected);

    EXPECT_EQ(TkwCobCodBar("").Imagem().width(), 9);
    // 22 digit pairs of 6 narrow and 4 wide elements take 18 pixels each, 396 in all, plus 9 for
    // start and stop.
    EXPECT_EQ(TkwCobCodBar("23794959100000123451234091234567890112345670").Imagem().width(), 405);
    // Text that gives the pattern "Erro" gives a null image.
    EXPECT_TRUE(TkwCobCodBar("1A").Imagem().isNull());
}
