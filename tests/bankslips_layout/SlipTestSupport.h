/*
 * Supplies the common ground of the slip tests. A test builds a complete title for a bank code,
 * changes the few properties its rule depends on, has the title fill a layout and then looks
 * elements up by name through the fixture. The fixture makes sure the application and the bank
 * classes exist before the test body runs, and holds a clock set to a fixed day.
 */
#pragma once
// Titles for the slip tests: one account, payee and payer that every bank's rules accept, the
// bank and the switches chosen per test.
#include "bankslips/BancoRegistry.h"
#include "bankslips/Clock.h"
#include "bankslips/TkwTitulo.h"
#include "bankslips/layout/TBoleto.h"
#include "tests/support/Printing.h"
#include "tests/support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace kw::boleto::testing {

// Every bank with a class, by code.
inline const QStringList kBancos = {"001", "004", "021", "033", "104", "212", "224", "237", "246",
                                    "275", "329", "341", "347", "356", "399", "409", "422", "453",
                                    "457", "479", "604", "643", "653", "707", "745", "748", "756"};

// The caller owns the title and may change it freely before filling. Expected texts elsewhere are
// derived from these values, for example 1234567 cents printed as 12.345,67, so changing one here
// breaks tests that never mention it. The print switches not set here keep the title's defaults,
// which one test checks.
inline std::unique_ptr<TkwTitulo> titulo(const QString& banco)
{
    auto t = std::make_unique<TkwTitulo>();
    TkwContaBancaria& conta = t->Cedente.ContaBancaria;
    conta.Banco.SetCodigo(banco);
    conta.CodigoAgencia = "1234";
    conta.DigitoAgencia = "5";
    conta.PostoAgencia = "07";
    conta.NumeroConta = "1234567";
    conta.DigitoConta = "8";
    conta.TipoConta = "01";
    conta.TipoContrato = "12";
    conta.NumeroContrato = "3456789";
    conta.DigitoContrato = "1";
    conta.CodigoAgenciaCorrespondente = "45";
    conta.UsoBanco = " 12 ";
    conta.ImprimirDigitoBoleto = 1;
    t->Cedente.Nome = "Frigorífico Vale Verde Ltda";
    t->Cedente.RazaoSocial = "FRIGORIFICO VALE VERDE LTDA";
    t->Cedente.NumeroCPFCGC = "12345678000190";
    t->Cedente.CodigoConvenio = "123456";
    t->Cedente.CodigoCedente = "7654321";
    t->Cedente.DigitoCodigoCedente = "3";
    t->Cedente.CodigoEmpresaBanco = "87654321";
    t->Cedente.Endereco.Rua = "Rodovia BR 163";
    t->Cedente.Endereco.Numero = "km 12";
    t->Cedente.Endereco.Bairro = "Distrito Industrial";
    t->Cedente.Endereco.Cidade = "Campo Grande";
    t->Cedente.Endereco.Estado = "MS";
    t->Cedente.Endereco.CEP = "79000000";
    t->Sacado.Nome = "Açougue Boa Carne";
    t->Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t->Sacado.NumeroCPFCGC = "98765432000110";
    t->Sacado.Endereco.Rua = "Rua das Flores";
    t->Sacado.Endereco.Numero = "45";
    t->Sacado.Endereco.Complemento = "sala 2";
    t->Sacado.Endereco.Bairro = "Centro";
    t->Sacado.Endereco.Cidade = "Dourados";
    t->Sacado.Endereco.Estado = "MS";
    t->Sacado.Endereco.CEP = "79800123";
    t->NossoNumero = "12345678901";
    t->NumeroDocumento = "NF4521/1";
    t->Carteira = "09";
    t->Parcela = "1";
    t->DataJuliana = "0125";
    t->DataDocumento = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    t->DataVencimento = QDateTime(QDate(2027, 1, 10), QTime(0, 0));
    t->ValorDocumento = Currency::fromCents(1234567);
    t->EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
    return t;
}

class SlipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kw::testing::ensureApplication();  // the logos and the pages are painted with the application's fonts
        registerBanks();
    }
    // The fill tests expect this day as the processing date, 17/12/2026.
    FixedClock clock_{QDate(2026, 12, 17)};

    static QString texto(const TBoletoLayout& l, const QString& nome)
    {
        const Elemento* e = l.elemento(nome);
        // Without this check a missing element would pass for one whose text is empty. It is not
        // an ASSERT because those cannot be used in a function that returns a value, hence the
        // null test below.
        EXPECT_TRUE(e) << "no element " << nome.toStdString();
        return e ? e->texto : QString();
    }
    static bool visivel(const TBoletoLayout& l, const QString& nome)
    {
        const Elemento* e = l.elemento(nome);
        // A missing element also returns false, so this check is what keeps EXPECT_FALSE on a
        // misspelt name from passing.
        EXPECT_TRUE(e) << "no element " << nome.toStdString();
        return e && e->visivel;
    }
};

} // namespace kw::boleto::testing
