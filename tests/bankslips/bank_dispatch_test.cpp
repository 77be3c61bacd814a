/*
 * Checks how a bank code leads to the code of that bank: through BancoRegistry by class name,
 * through TkwBanco for the name, and through TkwTitulo for check digits and bar codes. The fixture
 * registers the banks before each test, since the lookups depend on it. Errors are compared by
 * their full message text, so a changed wording fails here. The last test covers the file
 * operations, where some banks answer false and others raise.
 */
#include "bankslips/BancoRegistry.h"
#include "bankslips/BoletoError.h"
#include "bankslips/TkwCobranca.h"
#include "bankslips/TkwTitulo.h"

#include <gtest/gtest.h>

using namespace kw::boleto;

namespace {

// The rows stand in registration order, and the first test compares that order as well as the
// names. Names are compared exactly, including the leading space of 212. A bank added to the table
// also needs the count 27 in that test raised.
const struct { const char* code; const char* name; } kBanks[] = {
    {"707", "DAYCOVAL"}, {"237", "BRADESCO S.A."}, {"001", "Banco do Brasil SA"}, {"004", "BANCO DO NORDESTE"},
    {"275", "Banco Real S.A."}, {"356", "Banco Real ABN AMRO"}, {"033", "Santander"}, {"341", "Banco Itaú S.A."},
    {"453", "BANCO RURAL"}, {"422", "Banco Safra"}, {"399", "HSBC"}, {"479", "Bank Boston"}, {"409", "UNIBANCO"},
    {"347", "SUDAMERIS"}, {"653", "Banco Indusval S. A. - Voiter"}, {"745", "CITIBANK"}, {"748", "SICREDI"},
    {"756", "SICOOB"}, {"104", "Caixa Econ. Federal"}, {"246", "ABC do Brasil"}, {"212", " Banco Original S/A"},
    {"643", "Banco Pine S/A"}, {"224", "BANCO FIBRA"}, {"021", "BANESTES"}, {"604", "BANCO INDUSTRIAL DO BRASIL"},
    {"329", "QI SCD"}, {"457", "UY3"},
};

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override { registerBanks(); }
};

// Only a BoletoError is turned into its message; another exception goes through and fails the
// test. The fixed text for a normal return makes a missing error show up as a readable mismatch.
template <class F>
QString messageOf(F&& f) {
    try {
        f();
    } catch (const BoletoError& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

}  // namespace

TEST_F(Dispatch, EveryBankIsRegisteredInLoadOrderAndNamesItself) {
    QStringList expected;
    for (const auto& b : kBanks) expected << QStringLiteral("TkwBanco") + b.code;
    registerBanks();  // a second call registers nothing again
    // The first 27 names are compared, so names registered after them would not fail this check.
    EXPECT_EQ(BancoRegistry::Nomes().mid(0, 27), expected);
    for (const auto& b : kBanks) {
        TkwBanco banco;
        banco.SetCodigo(b.code);
        EXPECT_EQ(banco.Nome(), QString::fromUtf8(b.name)) << b.code;
    }
}

// The bank's name and the title's operations word the error differently. After both failures
// ChaveASBACE is still empty, so a refused title keeps no partial key.
TEST_F(Dispatch, UnknownBankRaisesTheOperationsMessage) {
    TkwBanco banco;
    banco.SetCodigo("000");
    EXPECT_EQ(messageOf([&] { banco.Nome(); }), QStringLiteral("O banco 000 não está disponível"));

    TkwTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo("998");
    t.NossoNumero = "1";
    const QString expected = QStringLiteral("Os boletos para o banco 998 não estão disponíveis");
    EXPECT_EQ(messageOf([&] { t.CalcularDigitoNossoNumero(); }), expected);
    EXPECT_EQ(messageOf([&] { t.CodigoBarra(); }), expected);
    EXPECT_EQ(t.ChaveASBACE, "");

    // Code 229 has no class of its own (it is a correspondent of bank 237); the message names it.
    t.Cedente.ContaBancaria.Banco.SetCodigo("229");
    EXPECT_EQ(messageOf([&] { t.CodigoBarra(); }), QStringLiteral("Os boletos para o banco 229 não estão disponíveis"));
}

// The code is given as "21" and still selects 021. The key starts with the number 7 filled to
// eight digits, then 1234567 and 8 filled to eleven: 00000007, 00012345678. CodigoBarra has to run
// before ChaveASBACE is read, because it stores the key.
TEST_F(Dispatch, BankCode021KeepsItsKeyInTheTitle) {
    TkwTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo("21");
    t.Cedente.ContaBancaria.NumeroConta = "1234567";
    t.Cedente.ContaBancaria.DigitoConta = "8";
    t.NossoNumero = "7";
    t.DataVencimento = QDateTime(QDate(2024, 1, 10), QTime(0, 0));
    const QString code = t.CodigoBarra().Codigo;
    EXPECT_EQ(t.ChaveASBACE, "0000000700012345678402170");
    // The free field begins after the first 19 digits of the bar code, and here it is the key
    // itself.
    EXPECT_EQ(code.mid(19), t.ChaveASBACE);
}

TEST_F(Dispatch, FileOperationsRefuseOrAnswerFalseByBank) {
    TkwCobranca cobranca;
    // One title and one line are put in beforehand, so the checks below can show that neither list
    // was touched.
    cobranca.Titulos.Add(TkwTitulo());
    QStringList lines{"kept"};
    for (const char* code : {"224", "237", "329", "457", "707", "748", "756"}) {
        const auto banco = BancoRegistry::Criar(QStringLiteral("TkwBanco") + code);
        EXPECT_FALSE(banco->GerarRemessa(cobranca, lines)) << code;
        EXPECT_FALSE(banco->LerRetorno(cobranca, lines)) << code;
    }
    EXPECT_EQ(lines, QStringList{"kept"});
    EXPECT_EQ(cobranca.Titulos.Count(), 1);

    // These banks raise instead of answering false, and the line list must survive the exceptions
    // too.
    const auto real = BancoRegistry::Criar("TkwBanco275");
    EXPECT_EQ(messageOf([&] { real->GerarRemessa(cobranca, lines); }),
              QStringLiteral("Geração de arquivo remessa não está disponível para o banco 275 - Banco Real S.A."));
    EXPECT_EQ(messageOf([&] { real->LerRetorno(cobranca, lines); }),
              QStringLiteral("Processamento de arquivo retorno não está disponível para o banco 275 - Banco Real S.A."));
    const auto sudameris = BancoRegistry::Criar("TkwBanco347");
    EXPECT_EQ(messageOf([&] { sudameris->LerRetorno(cobranca, lines); }),
              QStringLiteral("Processamento de arquivo remessa não está disponível para o banco 347 - SUDAMERIS"));
    EXPECT_EQ(lines, QStringList{"kept"});
}
