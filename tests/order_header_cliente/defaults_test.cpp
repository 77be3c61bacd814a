// The defaults a loaded customer brings to the order, on the demo database's customer-entry cases:
// customer 160 has one of everything, 161 two price tables and two species (one marked), 162 no
// table of its own and two unmarked species; agent 60 has one table and one species, agent 61 two
// tables and no species.
#include "orders/DefaultsCliente.h"

#include "tests/support/ScreenFixture.h"

namespace kw::testing {
namespace {

using data::Variant;

// Each test calls the order's default-finding functions directly, without opening the order form,
// and compares the result with rows of a local case table. The demo database supplies customers,
// agents, tables and species; where it lacks a situation, a test first changes rows with exec.
// Several tests change data again after their loop, so the order of statements inside them
// matters. Candidates are looked for at the customer, at the agent or at both, and the results
// also say whether the clerk may still change the field.
class DefaultsClienteTest : public ScreenTest {};

// The filter picks the source: 0 the agent's categories, 1 the customer's, 2 both with the agent's
// first, 3 both with the customer's first. The first candidate gives code, description and mark,
// while the count covers distinct codes.
TEST_F(DefaultsClienteTest, CategoryCandidateByFilter)
{
    // Gives customer 161 a marked category 2, so that filters 2 and 3 start from different codes:
    // with agent 60 both count two, but filter 2 answers 1 and filter 3 answers 2.
    exec("INSERT INTO KORVO_VEN.CATEGORIA_PEDIDO_CLIENTE (CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (161, 2, 1)");
    struct Case {
        const char* name;
        int filtro;
        Variant agente, cliente;
        int quantidade;
        Variant codigo;
        const char* descricao;
        bool padrao;
    };
    const Case cases[] = {
        {"agent's, marked first", 0, 60, 160, 2, 1, "VENDA MERCADO INTERNO", true},
        {"agent without categories", 0, 99, 160, 0, Variant(), "", false},
        {"customer's only one", 1, 60, 160, 1, 1, "VENDA MERCADO INTERNO", true},
        {"customer without categories", 1, 60, 162, 0, Variant(), "", false},
        {"both, agent's first", 2, 60, 161, 2, 1, "VENDA MERCADO INTERNO", true},
        {"both, customer's first", 3, 60, 161, 2, 2, "BONIFICACAO", true},
        {"both, one code twice counts once", 3, 61, 160, 1, 1, "VENDA MERCADO INTERNO", true},
    };
    // Agent 61 gets the category customer 160 already has. Under filter 3 the customer's marked
    // row comes first, so the result is count 1 and marked, although the agent's own row is
    // unmarked.
    exec("INSERT INTO KORVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (61, 1, 0)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CategoriaSugerida candidata = CategoriaCandidata(c.filtro, c.agente, c.cliente);
        EXPECT_EQ(candidata.quantidade, c.quantidade);
        // Compared as text, so a case can write a plain integer or a null without matching the
        // type of the column.
        EXPECT_EQ(candidata.codigo.toString(), c.codigo.toString());
        EXPECT_EQ(candidata.descricao.toString(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(candidata.padrao, c.padrao);
    }
    // The values just outside 0 to 3 must throw instead of falling back to one of the sources.
    for (int filtro : {-1, 4}) EXPECT_THROW(CategoriaCandidata(filtro, 60, 160), FiltroCategoriaInvalido) << filtro;
}

// A single candidate is taken on a new order even over a typed category, but on a changed order
// just when the category is empty. With several candidates the mark is needed.
TEST_F(DefaultsClienteTest, WhenTheCategoryIsTaken)
{
    struct Case { int quantidade; bool padrao, inserindo, temCategoria, toma; };
    const Case cases[] = {
        {1, false, true, true, true},    // new order: the only one replaces a typed one
        {1, false, false, false, true},  // changed order without a category
        {1, true, false, true, false},   // changed order keeps its category
        {2, true, true, false, true},    // marked default
        {2, false, true, false, false},  // two, none marked
        {0, false, true, false, false},  // none
    };
    for (const Case& c : cases) {
        CategoriaSugerida candidata;
        candidata.quantidade = c.quantidade;
        candidata.padrao = c.padrao;
        // The code is filled even in the row with count 0, so that refusal must come from the
        // count and not from an empty code.
        candidata.codigo = 1;
        EXPECT_EQ(TomaCategoria(candidata, c.inserindo, c.temCategoria), c.toma)
            << c.quantidade << " padrao " << c.padrao << " inserindo " << c.inserindo << " temCategoria " << c.temCategoria;
    }
}

// The customer's tables are looked at first and the agent's come in when the customer has none and
// the order has no table yet. A sole table locks the field; a marked one among two is proposed
// with the field left open, and so is a field with nothing proposed.
TEST_F(DefaultsClienteTest, PriceTableFromCustomerOrAgent)
{
    struct Case {
        const char* name;
        Variant cliente, agente;
        bool porEmpresa;
        int empresa;
        bool temTabela;
        Variant numero;  // null: none taken
        bool habilita;
    };
    const Case cases[] = {
        {"customer's only table, locked", 160, 60, false, 1, false, 101, false},
        {"customer's marked table of two, open", 161, 60, false, 1, false, 102, true},
        {"agent's only table, locked", 162, 60, false, 1, false, 101, false},
        {"agent's two tables: none", 162, 61, false, 1, false, Variant(), true},
        {"order with a table: the agent's is not looked at", 162, 60, false, 1, true, Variant(), true},
        {"tables per company, none of company 2", 160, 60, true, 2, false, Variant(), true},
        {"tables per company, company 1", 161, 60, true, 1, false, 102, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DefaultTabelaPreco padrao = TabelaPrecoPadrao(c.cliente, c.agente, c.porEmpresa, c.empresa, c.temTabela);
        // Checked with ASSERT because the lines below read through the optional; a mismatch ends
        // the whole test, not just this case.
        ASSERT_EQ(padrao.tabela.has_value(), !data::isNull(c.numero));
        if (padrao.tabela) {
            EXPECT_EQ(padrao.tabela->numero.toInt(), c.numero.toInt());
            EXPECT_EQ(padrao.tabela->sequencial.toInt(), c.numero.toInt() - 100) << "the demo's table n is number 100 + n";
        }
        EXPECT_EQ(padrao.habilita, c.habilita);
    }
    // A cancelled table is no candidate: the customer is left with its only other one.
    exec("UPDATE KORVO_VEN.TABELA_PRECO SET CANCELADO = 1 WHERE SEQUENCIAL_TABELA_PRECO = 2");
    // Done after the loop, since two cases above still expect table 102. With it cancelled, 101 is
    // taken without being the marked one, and being alone it now locks the field.
    const DefaultTabelaPreco semCancelada = TabelaPrecoPadrao(161, 60, false, 1, false);
    ASSERT_TRUE(semCancelada.tabela);
    EXPECT_EQ(semCancelada.tabela->numero.toInt(), 101);
    EXPECT_EQ(semCancelada.tabela->descricao.toString(), "TABELA UN 101");
    EXPECT_FALSE(semCancelada.habilita);
}

TEST_F(DefaultsClienteTest, NegotiatedQuantityFlagsOfATable)
{
    struct Case { const char* tipo; int variacao; bool mix, porItem; };
    const Case cases[] = {{"P", 1, true, false}, {"I", 1, false, true}, {"P", 0, false, false}, {"U", 1, false, false}, {"I", 2, false, false}};
    for (const Case& c : cases) {
        const TabelaPrecoSugerida tabela{101, "T", QString::fromLatin1(c.tipo), c.variacao, 1};
        EXPECT_EQ(ExibeQtdeNegociadaMix(tabela), c.mix) << c.tipo << c.variacao;
        EXPECT_EQ(QtdeNegociadaPorItem(tabela), c.porItem) << c.tipo << c.variacao;
    }
}

// The table can narrow the conditions of the customer's situation: customer 161 has several with
// table 102, so the principal one is proposed and stays open, but table 103 leaves one, which is
// locked.
TEST_F(DefaultsClienteTest, PaymentConditionByTheCustomersSituationAndTable)
{
    struct Case {
        const char* name;
        Variant cliente, tabela;
        const char* codigo;  // nullptr: none
        int sequencial;
        bool trava;
    };
    const Case cases[] = {
        {"one condition in the situation, any-condition table", 160, 101, "001", 1, true},
        {"several: the principal one, open", 161, 102, "001", 1, false},
        {"per-condition prices of one condition only", 161, 103, "001", 1, true},
        {"a table that does not exist", 161, 999, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DefaultCondicao padrao = CondicaoPagamentoPadrao(c.cliente, c.tabela);
        ASSERT_EQ(padrao.condicao.has_value(), c.codigo != nullptr);
        if (padrao.condicao) {
            EXPECT_EQ(padrao.condicao->codigo.toString(), QString::fromLatin1(c.codigo));
            EXPECT_EQ(padrao.condicao->descricao.toString(), "A VISTA");
            EXPECT_EQ(padrao.condicao->sequencial.toInt(), c.sequencial);
        }
        EXPECT_EQ(padrao.trava, c.trava);
    }
    // Several conditions and no principal one: nothing proposed.
    exec("UPDATE KORVO_FIN.CONDICAO_SITUACAO SET PRINCIPAL = 0 WHERE SEQUENCIAL_SITUACAO_CLIENTE = 1");
    // The same call gave "001" in the loop. Without a principal mark the several conditions
    // remain, and none is picked by position.
    EXPECT_FALSE(CondicaoPagamentoPadrao(161, 102).condicao);
}

// The amount shows when the valid flag equals 1, also as the text "1", and a zero amount still
// prints as "0,00". Flags 0, 2 and null give the "none" text even with 300 filled in.
TEST_F(DefaultsClienteTest, MinimumInstalmentText)
{
    struct Case { Variant valida, valor; const char* texto; };
    const Case cases[] = {
        {1, 300.0, "300,00"}, {1, 1234.5, "1.234,50"}, {QString("1"), 0.0, "0,00"},
        {0, 300.0, "Não há"}, {Variant(), 300.0, "Não há"}, {2, 300.0, "Não há"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescricaoValorMinimoParcela(c.valida, c.valor), QString::fromUtf8(c.texto)) << c.valida.toString().toStdString();
}

// Customer 161 gets nothing although one of its two species is marked and agent 60 has a single
// one: marks are not consulted here, and the agent's species matter just for a customer with none.
TEST_F(DefaultsClienteTest, RegisteredSpeciesOfCustomerOrAgent)
{
    // A row filed under the customer's entity code belongs to no customer.
    exec("INSERT INTO KORVO_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, PADRAO) VALUES (2, 9161, 1)");
    // Leaves customer 165 without species, which the last three cases need.
    exec("DELETE FROM KORVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 165");
    struct Case {
        const char* name;
        Variant cliente, agente;
        bool busca;
        EspecieRegistrada::Acao acao;
        Variant id;
    };
    const Case cases[] = {
        {"customer's only species", 160, 60, false, EspecieRegistrada::Unica, 2},
        {"customer's two species", 161, 60, false, EspecieRegistrada::Nenhuma, Variant()},
        {"none registered, the company looks for a default", 165, 60, true, EspecieRegistrada::PelaBusca, Variant()},
        {"none registered, the agent's only species", 165, 60, false, EspecieRegistrada::Unica, 2},
        {"none registered, agent without species", 165, 61, false, EspecieRegistrada::Nenhuma, Variant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the search flag on, customer 165 is left to the search before agent 60's species is
        // considered, so the id stays null.
        const EspecieRegistrada registrada = EspecieRegistradaCliente(c.cliente, c.agente, c.busca);
        EXPECT_EQ(registrada.acao, c.acao);
        EXPECT_EQ(registrada.id.toString(), c.id.toString());
    }
}

// The condition filters the customer's species before they are counted: customer 161 has two under
// condition 1, but condition 3 drops the card and leaves one, which becomes locked.
TEST_F(DefaultsClienteTest, SpeciesAllowedForTheCondition)
{
    struct Case {
        const char* name;
        Variant cliente, condicao, agente;
        int quantidade, totalPadrao;
        Variant id;  // null: none written
        const char* descricao;
        const char* valorMinimo;
        bool unica;
    };
    const Case cases[] = {
        {"the only one, locked", 160, 1, 60, 1, 1, 2, "CARTEIRA", "Não há", true},
        {"two, the marked one", 161, 1, 60, 2, 1, 1, "BOLETO BANCARIO", "300,00", false},
        {"the card not allowed over two instalments", 161, 3, 60, 1, 1, 1, "BOLETO BANCARIO", "300,00", true},
        {"two unmarked, the agent's only one", 162, 1, 60, 2, 0, 2, "CARTEIRA", "Não há", false},
        {"two unmarked, agent without species", 162, 1, 61, 2, 0, Variant(), "", "", false},
        {"another agent's customer, its only one", 168, 1, 1, 1, 1, 2, "CARTEIRA", "Não há", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DefaultEspecie padrao = EspeciePorCondicao(c.cliente, c.condicao, c.agente);
        // The count stays the customer's own even when the agent supplies the species: customer
        // 162 keeps 2, with no marks, and is not locked.
        EXPECT_EQ(padrao.quantidade, c.quantidade);
        EXPECT_EQ(padrao.totalPadrao, c.totalPadrao);
        EXPECT_EQ(padrao.unica, c.unica);
        ASSERT_EQ(padrao.especie.has_value(), !data::isNull(c.id));
        // The absence was already confirmed above, so there is nothing further to read for this
        // case.
        if (!padrao.especie) continue;
        EXPECT_EQ(padrao.especie->id.toInt(), c.id.toInt());
        EXPECT_EQ(padrao.especie->descricao.toString(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(padrao.especie->descricaoValorMinimoParcela, QString::fromUtf8(c.valorMinimo));
    }
    // Species 3 is the card dropped under condition 3 above; reading it by id needs no customer or
    // condition, and an unknown id gives an empty result.
    const std::optional<EspecieSugerida> cartao = LeEspecieCobranca(3);
    ASSERT_TRUE(cartao);
    EXPECT_EQ(cartao->tipo.toString(), "CT");
    EXPECT_FALSE(LeEspecieCobranca(99));
}

} // namespace
} // namespace kw::testing
