/*
 * Checks the data model behind the bank slips: bank codes, default values, fixed-capacity address
 * fields and the title list. The list tests separate two ways in: Add stores a copy of the title
 * it is given, while Insert and SetItem take over a title handed to them as a unique_ptr. Lookups
 * then go by object address or by type, not by equal contents.
 */
#include "bankslips/BancoRegistry.h"
#include "bankslips/BoletoError.h"
#include "bankslips/TkwCobranca.h"
#include "bankslips/TkwTitulo.h"
#include "bankslips/TkwTituloList.h"

#include <gtest/gtest.h>

using namespace kw::boleto;

// The code is trimmed, padded with zeros on the left and cut to its last three digits, so "12345"
// gives "345". A code that is only zeros ends up empty, the same as no code.
TEST(TkwBanco, CodeIsNormalisedToThreeDigits) {
    const struct { const char* in; const char* out; } cases[] = {
        {"1", "001"}, {"0237", "237"}, {"12345", "345"}, {" 104 ", "104"}, {"", ""}, {"0", ""}, {"000", ""}};
    for (const auto& c : cases) {
        TkwBanco banco;
        banco.SetCodigo(c.in);
        EXPECT_EQ(banco.Codigo(), c.out) << c.in;
    }
}

// The digits agree with modulo 11 and weights from 2: "001" gives 11 - 2 = 9, and "104" gives 12
// mod 11 = 1, hence 10, shown as "0". An empty code has no digit rather than a zero.
TEST(TkwBanco, DigitOfTheCode) {
    const struct { const char* code; const char* digit; } cases[] = {
        {"001", "9"}, {"104", "0"}, {"237", "2"}, {"341", "7"}, {"000", ""}, {"", ""}};
    for (const auto& c : cases) {
        TkwBanco banco;
        banco.SetCodigo(c.code);
        EXPECT_EQ(banco.Digito(), c.digit) << c.code;
    }
}

TEST(TkwTitulo, DefaultsOfANewTitle) {
    const TkwTitulo t;
    EXPECT_EQ(t.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRemessaRegistrar);
    EXPECT_EQ(t.EspecieDocumento, TEspecieDocumento::edRecibo);
    EXPECT_EQ(t.AceiteDocumento, TAceiteDocumento::adNao);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, TImprimeComprovanteEntrega::aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, TImprimeFichaRegistro::tNao);
    EXPECT_EQ(t.EmissaoBoleto, TEmissaoBoleto::ebClienteEmite);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_FALSE(t.DataVencimento.isValid());
    EXPECT_EQ(t.ValorDocumento, Currency{});
    const TkwCobranca c;
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB400);
    // A new collection starts as a return in the 400 layout, so code that wants the 240 layout for
    // a remittance has to set it first.
    EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRetorno);
    EXPECT_EQ(c.Titulos.Count(), 0);
}

// These fields keep the first characters and drop the rest, the opposite of the bank code, which
// keeps the last ones.
TEST(TkwEndereco, StateAndPostalCodeAreCutToTheirCapacity) {
    TkwEndereco e;
    e.Estado = QStringLiteral("SPX");
    e.CEP = QStringLiteral("013101009");
    EXPECT_EQ(e.Estado.text(), "SP");
    EXPECT_EQ(e.CEP.text(), "01310100");
}

namespace {

// A title with every field the copy leaves out set, so that a copy shows what Assign carries.
void fillEverything(TkwTitulo& t) {
    t.NossoNumero = "123";
    t.Carteira = "09";
    // These two are left out by the copy. They need non-empty values here, or an empty field in
    // the copy would prove nothing.
    t.DataJuliana = "0125";
    t.ChaveASBACE = "KEY";
    t.ValorDocumento = Currency::fromCents(500);
    t.DataVencimento = QDateTime(QDate(2024, 1, 10), QTime(0, 0));
    t.Instrucoes = QStringList{"linha 1", "linha 2"};
    t.Cedente.Nome = "Frigorifico";
    t.Cedente.CodigoCedente = "7654321";
    t.Cedente.IdentificacaoEmpresa = "ID";
    t.Cedente.CodigoEmpresaBanco = "EMP";
    t.Cedente.Endereco.Cidade = "Cidade";
    // A reference, so the lines below fill the title's own account and not a temporary one.
    TkwContaBancaria& conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo("237");
    conta.CodigoAgencia = "1234";
    conta.BancoCorrespondente = "422";
    conta.CodigoAgenciaCorrespondente = "1";
    conta.DigitoAgenciaCorrespondente = "2";
    conta.NumeroContaCorrespondente = "3";
    conta.DigitoContaCorrespondente = "4";
    conta.CIP = "130";
    conta.BoletoResponsabilidade = "R";
    conta.ImprimirDigitoBoleto = 1;
    conta.NossoNumeroRegraPadrao = 1;
    // The payer has an account of the same type; this value shows that the copy leaves the field
    // out there as well.
    t.Sacado.ContaBancaria.CIP = "999";
}

}  // namespace

TEST(TkwTituloList, AddKeepsIndependentCopiesWithoutTheFieldsAssignLeavesOut) {
    TkwTitulo original;
    fillEverything(original);
    TkwTituloList list;
    EXPECT_EQ(list.Add(original), 0);
    EXPECT_EQ(list.Add(original), 1);
    // Changing the source after both calls to Add would show up in the loop below if the list had
    // kept a reference to it.
    original.NossoNumero = "999";
    original.Instrucoes << "linha 3";

    for (int i = 0; i < 2; ++i) {
        const TkwTitulo& copy = list[i];
        EXPECT_EQ(copy.NossoNumero, "123");
        EXPECT_EQ(copy.Instrucoes, (QStringList{"linha 1", "linha 2"}));
        EXPECT_EQ(copy.ValorDocumento, Currency::fromCents(500));
        EXPECT_EQ(copy.DataVencimento, original.DataVencimento);
        EXPECT_EQ(copy.Cedente.Nome, "Frigorifico");
        EXPECT_EQ(copy.Cedente.CodigoCedente, "7654321");
        EXPECT_EQ(copy.Cedente.Endereco.Cidade, "Cidade");
        EXPECT_EQ(copy.Cedente.ContaBancaria.Banco.Codigo(), "237");
        EXPECT_EQ(copy.Cedente.ContaBancaria.CodigoAgencia, "1234");
        // Left out by the copy.
        EXPECT_EQ(copy.DataJuliana, "");
        EXPECT_EQ(copy.ChaveASBACE, "");
        EXPECT_EQ(copy.Cedente.IdentificacaoEmpresa, "");
        EXPECT_EQ(copy.Cedente.CodigoEmpresaBanco, "");
        const TkwContaBancaria& conta = copy.Cedente.ContaBancaria;
        // The joined string is empty only if each of the seven parts is empty, so one comparison
        // covers them together.
        EXPECT_EQ(conta.BancoCorrespondente + conta.CodigoAgenciaCorrespondente + conta.DigitoAgenciaCorrespondente +
                      conta.NumeroContaCorrespondente + conta.DigitoContaCorrespondente + conta.CIP +
                      conta.BoletoResponsabilidade,
                  "");
        EXPECT_EQ(conta.ImprimirDigitoBoleto, 0);
        EXPECT_EQ(conta.NossoNumeroRegraPadrao, 0);
        EXPECT_EQ(copy.Sacado.ContaBancaria.CIP, "");
    }
    EXPECT_NE(&list[0], &list[1]);
    // The list holds copies, so the address of the source is not found even though the contents
    // were taken from it. Remove reports the same -1 and leaves the count at 2.
    EXPECT_EQ(list.IndexOf(&original), -1);
    EXPECT_EQ(list.Remove(&original), -1);
    EXPECT_EQ(list.Count(), 2);
}

TEST(TkwTituloList, InsertSetRemoveAndIndexErrors) {
    TkwTituloList list;
    auto owned = std::make_unique<TkwTitulo>();
    // The raw pointer is taken before the move, because owned is empty afterwards and the test
    // still needs the address to look the title up.
    TkwTitulo* first = owned.get();
    list.Insert(0, std::move(owned));
    // Inserting at 0 pushes the earlier title to index 1.
    list.Insert(0, std::make_unique<TkwTitulo>());
    EXPECT_EQ(list.IndexOf(first), 1);
    // Replaces the title in slot 0 without shifting the other, so the count stays 2 and first
    // keeps index 1.
    list.SetItem(0, std::make_unique<TkwTitulo>());
    EXPECT_EQ(list.Count(), 2);
    // Remove returns the index the title had. The list owned that title, so first is not used
    // after this call.
    EXPECT_EQ(list.Remove(first), 1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_THROW(list.GetItem(1), std::out_of_range);
    EXPECT_THROW(list.GetItem(-1), std::out_of_range);
    // One title is left, so 3 lies beyond the end. An index equal to the count is accepted, as the
    // first Insert into the empty list shows.
    EXPECT_THROW(list.Insert(3, std::make_unique<TkwTitulo>()), std::out_of_range);
}

namespace {
// Adds nothing to its base; it only gives the search by type a descendant to tell apart from the
// exact class.
struct TituloEspecial : TkwTitulo {};
}  // namespace

TEST(TkwTituloList, FindInstanceOfExactOrDescendant) {
    TkwTituloList list;
    list.Insert(0, std::make_unique<TkwTitulo>());
    list.Insert(1, std::make_unique<TituloEspecial>());
    EXPECT_EQ(list.FindInstanceOf<TkwTitulo>(true), 0);
    EXPECT_EQ(list.FindInstanceOf<TkwTitulo>(false, 1), 1);  // a descendant counts when not exact
    EXPECT_EQ(list.FindInstanceOf<TkwTitulo>(true, 1), -1);
    EXPECT_EQ(list.FindInstanceOf<TituloEspecial>(true), 1);
    // A start index equal to the count is a valid way to find nothing: the result is -1, not an
    // exception.
    EXPECT_EQ(list.FindInstanceOf<TkwTitulo>(false, list.Count()), -1);
}

TEST(TkwTitulo, InstructionsAreCopiedNotShared) {
    QStringList lines{"a"};
    TkwTitulo t;
    t.Instrucoes = lines;
    // QStringList shares its data until one side is changed; this append makes lines detach, and
    // the title keeps its single entry.
    lines << "b";
    EXPECT_EQ(t.Instrucoes, QStringList{"a"});
}
