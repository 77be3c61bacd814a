// The customer entry's rules on the demo database: the search, the agent check, the customer's row,
// region, address and activity, and the agents that serve it. Demo agent 60 (entity 9060) serves
// regions 1 and 2; agent 61 (entity 9061) has no region. Customers 160..168 have entity codes
// 9160..9168 (see the demo data's customer-entry cases).
#include "orders/ClientePedido.h"

#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"
#include "tests/support/ScreenFixture.h"

#include <set>

namespace kw::testing {
namespace {

using data::Variant;

// Calls the customer entry's rules directly, without a screen, and compares their answers with
// known demo customers. The rules answer in different forms: a search text to run, an optional
// refusal or message where none means accepted, or plain values. Several tests first change links,
// postal codes or regions by SQL to bring about the case they check. The agent's regions are
// shared through the table CLAUSULA_IN, so PreencheRegioesAgente has to run before a search that
// uses them. The last test, on the header's flags, needs no database.
class ClienteRulesTest : public ScreenTest {
protected:
    // The entity codes the query's first column lists, in its order.
    static QStringList codes(const QString& sql)
    {
        auto query = libraryQuery(sql);
        query->open();
        return columnValues(*query, query->field(0)->fieldName());
    }
    // Drops order and duplicates. Comparing its size with the length of the list from codes()
    // shows whether a customer was listed twice.
    static std::set<int> codeSet(const QString& sql)
    {
        std::set<int> set;
        for (const QString& c : codes(sql)) set.insert(c.toInt());
        return set;
    }
};

TEST_F(ClienteRulesTest, FilterModeByParameter)
{
    EXPECT_EQ(FiltroDigitacaoPedido("R"), FiltroDigitacao::Regiao);
    EXPECT_EQ(FiltroDigitacaoPedido("E"), FiltroDigitacao::Equipe);
    // The letter must match exactly: a small "r", an empty parameter and unknown letters all fall
    // back to the agent mode.
    for (const char* other : {"", "A", "r", "X"}) EXPECT_EQ(FiltroDigitacaoPedido(other), FiltroDigitacao::Agente) << other;
}

TEST_F(ClienteRulesTest, SearchListsTheCustomersTheModeAllows)
{
    // A link deleted by a user no longer counts.
    exec("UPDATE KORVO_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = SYSDATE, USUARIO_EXCLUSAO = 'ADMIN' "
         "WHERE CODIGO_CLIENTE = 165 AND CODIGO_REPRESENTANTE = 60");
    // This count takes no notice of DATA_EXCLUSAO, so customers whose link is marked as deleted
    // are included. A search without an agent is expected to list that same number.
    const int linked = scalar("SELECT COUNT(DISTINCT CODIGO_CLIENTE) FROM KORVO_FIN.CLIENTE_REPRESENTANTE").toInt();
    struct Case {
        const char* name;
        FiltroDigitacao filtro;
        Variant entidadeRepresentante, codigoRepresentante, regiao;
        std::set<int> expected;  // empty: every linked customer
        bool executaSaida, usaRegioes;
    };
    // With region 1, agent 60 gets that region's customers; with region 0, which counts as none,
    // both its regions are used and 9162 from region 2 joins them. 9167 is linked to the agent but
    // lies outside its regions, so it appears in the agent and team modes and not in region mode.
    // 9164 is inactive and is listed all the same: the search does not filter on activity.
    const Case cases[] = {
        {"agent mode, agent 60", FiltroDigitacao::Agente, 9060, 60, Variant(), {9160, 9161, 9162, 9163, 9164, 9166, 9167}, false, false},
        {"team mode, agent 60, region ignored", FiltroDigitacao::Equipe, 9060, 60, 1, {9160, 9161, 9162, 9163, 9164, 9166, 9167}, false, false},
        {"agent mode, no agent", FiltroDigitacao::Agente, Variant(), Variant(), Variant(), {}, false, false},
        {"region mode, no agent", FiltroDigitacao::Regiao, Variant(), Variant(), 1, {}, false, false},
        {"region mode, agent 60 in region 1", FiltroDigitacao::Regiao, 9060, 60, 1, {9160, 9161, 9164, 9166}, true, false},
        {"region mode, agent 60, no region", FiltroDigitacao::Regiao, 9060, 60, 0, {9160, 9161, 9162, 9164, 9166}, true, true},
        {"region mode, agent 61 without regions", FiltroDigitacao::Regiao, 9061, 61, Variant(), {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PesquisaCliente pesquisa = MontaPesquisaCliente(c.filtro, c.entidadeRepresentante, c.codigoRepresentante, c.regiao);
        EXPECT_EQ(pesquisa.executaSaida, c.executaSaida);
        // True where region mode has an agent but no region to go by, whether the region is 0 or
        // null.
        EXPECT_EQ(pesquisa.usaRegioesAgente, c.usaRegioes);
        EXPECT_TRUE(pesquisa.sql.startsWith("SELECT DISTINCT /*PRG#270*/ ")) << pesquisa.sql.toStdString();
        // MontaPesquisaCliente just builds the text. The agent's regions must be stored before the
        // query is opened, or it would find those of an earlier agent, or none.
        if (pesquisa.usaRegioesAgente) PreencheRegioesAgente(c.codigoRepresentante);
        const QStringList listed = codes(pesquisa.sql);
        const std::set<int> found = codeSet(pesquisa.sql);
        // An empty expected set has two meanings. For agent 61, which has no regions, it means
        // that nothing may be found; without an agent it means all linked customers.
        if (c.expected.empty() && !c.usaRegioes) {
            EXPECT_EQ(static_cast<int>(found.size()), linked);
        } else {
            EXPECT_EQ(found, c.expected);
        }
        EXPECT_EQ(listed.size(), static_cast<int>(found.size())) << "a customer listed twice";
    }
}

TEST_F(ClienteRulesTest, TheAgentsRegionsLeaveTheOrderListsKeyAlone)
{
    // The order list keeps its orders under key 2 for its item level and its print screens.
    InsereClausulaIn(2, std::vector<Variant>{Variant(101.0), Variant(102.0)});
    PreencheRegioesAgente(60);
    // Checked with no region given, so the agent's own regions decide: 9162 is in region 2, one of
    // agent 60's, and is accepted.
    EXPECT_FALSE(VerificaClienteDoRepresentante(FiltroDigitacao::Regiao, 60, 9162, Variant(), false));
    EXPECT_EQ(scalar("SELECT SUM(NUMERO) FROM KORVO.CLAUSULA_IN WHERE CHAVE = 2").toInt(), 203);
    // Regions 1 and 2 add up to 3.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(NUMERO) FROM KORVO.CLAUSULA_IN WHERE CHAVE = %1").arg(kChaveRegioesAgente)).toInt(), 3);
    // An agent without regions leaves 0 alone under its key.
    PreencheRegioesAgente(61);
    // One row with the sum 0: the second call replaced agent 60's regions and did not add to them.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(1) || '/' || SUM(NUMERO) FROM KORVO.CLAUSULA_IN WHERE CHAVE = %1").arg(kChaveRegioesAgente)).toString(),
              "1/0");
}

TEST_F(ClienteRulesTest, AgentCheckByMode)
{
    // Marks the link as deleted but leaves the row in place, so the check has to look at the
    // deletion date and not just for a row.
    exec("UPDATE KORVO_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = SYSDATE, USUARIO_EXCLUSAO = 'ADMIN' "
         "WHERE CODIGO_CLIENTE = 165 AND CODIGO_REPRESENTANTE = 60");
    struct Case {
        const char* name;
        FiltroDigitacao filtro;
        Variant agente, entidade, regiao;
        bool mantida;
        // A pointer, so that null can stand for "accepted" beside the shared message texts.
        const QString* recusa;  // nullptr: accepted
    };
    const QString* naoEDoAgente = &msg::ClienteNaoEDoRepresentante;
    const QString* foraDaRegiao = &msg::ClienteForaDaRegiao;
    // The flag before the message says whether the order's region is kept. For 9162, in region 2,
    // a kept region 1 refuses, while with false the agent's regions 1 and 2 both count and it is
    // accepted. A kept region 0 is treated as no region and accepts it too. In region mode another
    // agent's customer gets the region message, not the one about the agent.
    const Case cases[] = {
        {"agent mode, own customer", FiltroDigitacao::Agente, 60, 9160, Variant(), false, nullptr},
        {"agent mode, another agent's customer", FiltroDigitacao::Agente, 60, 9168, Variant(), false, naoEDoAgente},
        {"agent mode, deleted link", FiltroDigitacao::Agente, 60, 9165, Variant(), false, naoEDoAgente},
        {"agent mode, unknown entity", FiltroDigitacao::Agente, 60, 99999, Variant(), false, naoEDoAgente},
        {"agent mode, the customer code typed as entity", FiltroDigitacao::Agente, 60, 160, Variant(), false, naoEDoAgente},
        {"team mode, own customer in another region", FiltroDigitacao::Equipe, 60, 9167, 1, true, nullptr},
        {"region mode, kept region, customer in it", FiltroDigitacao::Regiao, 60, 9160, 1, true, nullptr},
        {"region mode, kept region, customer in the agent's other region", FiltroDigitacao::Regiao, 60, 9162, 1, true, foraDaRegiao},
        {"region mode, changed code, customer in the agent's other region", FiltroDigitacao::Regiao, 60, 9162, 1, false, nullptr},
        {"region mode, region 0 counts as none", FiltroDigitacao::Regiao, 60, 9162, 0, true, nullptr},
        {"region mode, customer outside the agent's regions", FiltroDigitacao::Regiao, 60, 9167, Variant(), false, foraDaRegiao},
        {"region mode, agent without regions", FiltroDigitacao::Regiao, 61, 9160, Variant(), false, foraDaRegiao},
        {"region mode, another agent's customer", FiltroDigitacao::Regiao, 60, 9168, 1, true, foraDaRegiao},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RecusaAgente> recusa = VerificaClienteDoRepresentante(c.filtro, c.agente, c.entidade, c.regiao, c.mantida);
        // Must hold before the refusal is read. As an ASSERT it ends the whole test, so the cases
        // after a mismatch are not run.
        ASSERT_EQ(recusa.has_value(), c.recusa != nullptr);
        if (recusa) {
            EXPECT_EQ(recusa->mensagem, *c.recusa);
            // Region mode asks for the field to be emptied after a refusal; in the other modes the
            // typed code stays.
            EXPECT_EQ(recusa->esvaziaCampo, c.filtro == FiltroDigitacao::Regiao);
        }
    }
}

TEST_F(ClienteRulesTest, RegionAndActivityOfTheCustomer)
{
    // Takes the customer's code, 160, and not its entity's code, 9160. No region gives an empty
    // result, which is why the ASSERT comes before the values are read.
    const std::optional<RegiaoVenda> regiao = RegiaoCliente(160);
    ASSERT_TRUE(regiao);
    EXPECT_EQ(regiao->sequencial.toInt(), 1);
    EXPECT_EQ(regiao->nome.toString(), "CENTRO-OESTE");
    EXPECT_FALSE(RegiaoCliente(163)) << "a customer without a region";
    EXPECT_FALSE(RegiaoCliente(9160)) << "an entity code is no customer code";
    // Two carriage returns: the message is shown on three lines.
    EXPECT_EQ(msg::ClienteSemRegiao.count(QChar(13)), 2);

    EXPECT_TRUE(ClienteAtivo(160));
    EXPECT_FALSE(ClienteAtivo(164));
    // An unknown customer counts as inactive and raises no error.
    EXPECT_FALSE(ClienteAtivo(99999));
}

TEST_F(ClienteRulesTest, AddressChecksInTheirOrder)
{
    const QChar cr(13);
    // An entity whose code happens to be customer 160's code: it is not 160's entity.
    exec("INSERT INTO KORVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (77160, 160, 'OUTRA ENTIDADE', 1)");
    EXPECT_EQ(VerificaEnderecoCliente(9160, 160), std::nullopt);
    EXPECT_EQ(VerificaEnderecoCliente(9165, 165),
              QString("Verifique o cadastro de entidade!") + cr + "CEP da entidade do cliente não informado!");

    // The customer's own postal code: missing, then without a city.
    exec("UPDATE KORVO_FIN.CLIENTE SET CEP = NULL WHERE CODIGO_CLIENTE = 161");
    EXPECT_EQ(VerificaEnderecoCliente(9161, 161),
              QString("Verifique o detalhe do cliente no cadastro de entidade!") + cr + "CEP do cliente não informado!");
    // The postal code exists but has no city, so the answer moves on from the missing code to the
    // missing city.
    exec("INSERT INTO KORVO_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('79999-000', 'RUA NOVA', NULL)");
    exec("UPDATE KORVO_FIN.CLIENTE SET CEP = '79999-000' WHERE CODIGO_CLIENTE = 161");
    EXPECT_EQ(VerificaEnderecoCliente(9161, 161),
              QString("Verifique o cadastro de CEP!") + cr + "Cidade não informada para o CEP do cliente!" + cr + "CEP: 79999-000");
    // Now the entity has the code without a city, and the message names the entity's postal code
    // instead of the customer's.
    exec("UPDATE KORVO_VEN.ENTIDADE SET CEP = '79999-000' WHERE CODIGO_ENTIDADE = 9162");
    EXPECT_EQ(VerificaEnderecoCliente(9162, 162),
              QString("Verifique o cadastro de CEP!") + cr + "Cidade não informada para o CEP da entidade do cliente!" + cr + "CEP: 79999-000");

    // The city without its IBGE code: the entity's check speaks first.
    exec("UPDATE KORVO_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = NULL WHERE ID_CIDADE = 1");
    EXPECT_EQ(VerificaEnderecoCliente(9160, 160),
              QString("Verifique o cadastro de cidade!") + cr + "Código do município no IBGE não informado!" + cr + "Cidade: 1 - CAMPO GRANDE");
}

TEST_F(ClienteRulesTest, AgentsServingTheCustomerInARegion)
{
    EXPECT_EQ(AgentesDoCliente(9160, 1).quantidade, 1);
    EXPECT_EQ(AgentesDoCliente(9160, 1).entidadeRepresentante.toInt(), 9060);
    // Agent 61 is linked to 9160 too but had no region. Giving it region 1 raises the count from 1
    // to 2, so an agent counts when it has both the link and the region.
    exec("INSERT INTO KORVO_FIN.REGIAO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA) VALUES (61, 1)");
    EXPECT_EQ(AgentesDoCliente(9160, 1).quantidade, 2);
    EXPECT_EQ(AgentesDoCliente(9160, 3).quantidade, 0) << "no agent of the customer in region 3";
    // Agent 60 still has region 2 and its link to 9162; taking away the region's users is enough
    // to bring the count to 0.
    exec("DELETE FROM KORVO_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = 2");
    EXPECT_EQ(AgentesDoCliente(9162, 2).quantidade, 0) << "a region without users";
    EXPECT_EQ(AgentesDoCliente(9168, 1).entidadeRepresentante.toInt(), 901) << "another agent's customer";
}

TEST(PrimeiraPendencia, FirstFalseFlagInTheHeadersOrder)
{
    // All nine flags set: nothing is pending, so the result is empty.
    const FlagsCabecalho completo{true, true, true, true, true, true, true, true, true};
    EXPECT_EQ(PrimeiraPendencia(completo), std::nullopt);
    // A pointer to member lets the loop clear one flag by its position in the table. The rows must
    // stand in the header's order, since the inner loop takes the rows after i as the later flags.
    struct Case { bool FlagsCabecalho::*flag; FlagCabecalho esperado; };
    const Case cases[] = {
        {&FlagsCabecalho::cliente, FlagCabecalho::Cliente},
        {&FlagsCabecalho::secao, FlagCabecalho::Secao},
        {&FlagsCabecalho::categoria, FlagCabecalho::Categoria},
        {&FlagsCabecalho::tabelaPreco, FlagCabecalho::TabelaPreco},
        {&FlagsCabecalho::condicaoPagamento, FlagCabecalho::CondicaoPagamento},
        {&FlagsCabecalho::especiePagamento, FlagCabecalho::EspeciePagamento},
        {&FlagsCabecalho::notaDevolucao, FlagCabecalho::NotaDevolucao},
        {&FlagsCabecalho::dataEntrega, FlagCabecalho::DataEntrega},
        {&FlagsCabecalho::quantidadePrevista, FlagCabecalho::QuantidadePrevista},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // A fresh copy for each round, or the flags cleared in the round before would still be
        // false and win.
        FlagsCabecalho flags = completo;
        flags.*cases[i].flag = false;
        EXPECT_EQ(PrimeiraPendencia(flags), cases[i].esperado) << i;
        // Every later flag false as well: the first one still wins.
        for (std::size_t j = i + 1; j < std::size(cases); ++j) flags.*cases[j].flag = false;
        // For i = 2 the customer and section flags are true and the other seven false, and the
        // category is still the one reported.
        EXPECT_EQ(PrimeiraPendencia(flags), cases[i].esperado) << i;
    }
}

} // namespace
} // namespace kw::testing
