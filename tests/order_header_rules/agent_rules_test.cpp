// Agent, sales team, category and price table: the checks with their messages, the look-ups and
// the search texts, on the demo database.
#include "tests/order_header_rules/HeaderRulesFixture.h"

#include "orders/AgentePedido.h"
#include "orders/DefaultsCliente.h"
#include "tests/support/Utf8.h"

namespace kw::testing {
namespace {

// The message of a refusal, or "" when the check passes; with the focus flag after a '|'.
QString Describe(const Verificacao& v)
{
    // A passed check gives a null QString, which compares equal to the {} the case tables use as
    // their expected value.
    if (!v) return {};
    // Severity, text and focus flag are joined so that one string comparison covers all three. Any
    // type other than Erro is written as W.
    return (v->tipo == TipoMensagem::Erro ? U("E:") : U("W:")) + v->mensagem + (v->focaCampo ? U("|focus") : U("|stay"));
}

// Mode R judges the agent by its regions and mode E by its sales teams. The message also depends
// on whether a region is given, on the visualizar flag and on whether the user is still typing.
TEST_F(HeaderRulesTest, TheAgentIsCheckedByRegionOrBySalesTeam)
{
    exec("DELETE FROM KORVO_FIN.REGIAO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 4");  // agent 4 works in no region
    // Messages are compared character by character, so the \r and the spacing count. This one is
    // for a given region with visualizar on, the next for a given region with it off, and
    // peloMenos for no given region, whatever the flag.
    const QString aRegiao = U("W:Este representante não está relacionado com a região de venda ou \r"
                              "não há permissões na região de venda para o usuário ! |focus");
    const QString peloA = U("W:Este representante não está relacionado com pelo a região de venda ou \r"
                            "não há permissões nas região de venda para o usuário ! |focus");
    const QString peloMenos = U("W:Este representante não está relacionado com pelo menos uma região de venda ou \r"
                                "não há permissões nas regiões de venda para o usuário ! |stay");
    // The focus suffix is left off here because it varies: a refusal while digitando is true
    // leaves the focus alone, otherwise it asks for the field.
    const QString equipe = U("W:Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !");
    struct Case { const char* filtro; double regiao; bool visualizar; const char* equipe; bool digitando; double entidade; QString expected; };
    // Agent 1 works in region (1-1)%4+1 = 1, so 901 passes for region 1 and is refused for 2.
    // Region 0 asks for at least one region, which 902 has and 904 lost above. In mode E both ""
    // and "0" accept 903 from team 20, so neither narrows the check to one team.
    const Case cases[] = {
        {"R", 1, true, "", false, 901, {}},
        {"R", 0, true, "", false, 902, {}},
        {"R", 2, true, "", false, 901, aRegiao},
        {"R", 2, false, "", false, 901, peloA},
        {"R", 0, true, "", false, 904, peloMenos},
        {"R", 0, false, "", false, 904, peloMenos},
        {"E", 0, true, "10", false, 902, {}},
        {"E", 0, true, "", false, 903, {}},
        {"E", 0, true, "0", false, 903, {}},
        {"E", 0, true, "20", false, 901, equipe + U("|focus")},
        {"E", 0, true, "", false, 904, equipe + U("|focus")},
        {"E", 0, true, "", true, 904, equipe + U("|stay")},
        {"E", 0, true, "10' OR '1'='1", false, 901, equipe + U("|focus")},  // a typed quote is a value, not SQL
        {"X", 2, true, "20", false, 904, {}},                                // another mode checks nothing here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filtro) + " " + std::to_string(c.entidade) + " " + c.equipe);
        // The 0 is the customer, which the search test below fills in; the entity being checked
        // travels outside the context.
        const ContextoRepresentante contexto{U(c.filtro), c.regiao, c.visualizar, U(c.equipe), 0, c.digitando};
        EXPECT_EQ(Describe(VerificaRepresentante(contexto, c.entidade)), c.expected);
    }
}

// Each search text is run against the database and judged by the entity codes in its first column,
// so the SQL may be reworded as long as it finds the same agents.
TEST_F(HeaderRulesTest, TheAgentSearchListsWhatTheModeAllows)
{
    // Customer 7's only live link is agent 2; its link to agent 3 was deleted.
    exec("DELETE FROM KORVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 7");
    exec("INSERT INTO KORVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (7, 2)");
    // Without this second link the last case could not show that a row with DATA_EXCLUSAO is
    // skipped: 903 would then be listed beside 902.
    exec("INSERT INTO KORVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE, DATA_EXCLUSAO, USUARIO_EXCLUSAO)"
         " VALUES (7, 3, SYSDATE, 'ADMIN')");
    // Region 3 is another user's only.
    exec("DELETE FROM KORVO_FIN.REGIAO_USUARIO WHERE USUARIO = USER AND SEQUENCIAL_REGIAO_VENDA = 3");
    // Agent 3 works in region (3-1)%4+1 = 3, so with visualizar off 903 drops out, while with it
    // on 903 stays.
    exec("INSERT INTO KORVO_FIN.REGIAO_USUARIO (USUARIO, SEQUENCIAL_REGIAO_VENDA) VALUES ('VENDEDOR', 3)");
    // The customer is given by entity code, 1007 for customer 7. verificaCliente is expected for
    // the team searches even with no customer, but for mode R only when a customer is given.
    struct Case { const char* filtro; double regiao; bool visualizar; const char* equipe; double cliente; QStringList agentes; bool verificaCliente; };
    // Without a team the search lists members of both teams, so agents 4 and 5 are absent. Region
    // 1 holds agent 1, agent 5 because (5-1)%4+1 = 1, and agent 60. An empty mode with team 20
    // gives the team's list, as mode E does.
    const Case cases[] = {
        {"E", 0, true, "", 0, {"901", "902", "903", "9060", "9061"}, true},
        {"E", 0, true, "10", 0, {"901", "902", "9060", "9061"}, true},
        {"", 0, true, "20", 0, {"903"}, true},
        {"E", 0, true, "30", 0, {}, true},
        {"E", 0, true, "1'; DROP TABLE X; --", 0, {}, true},
        {"R", 0, true, "", 0, {"901", "902", "903", "904", "905", "9060"}, false},  // 9061 works in no region
        {"R", 1, true, "", 0, {"901", "905", "9060"}, false},
        {"R", 0, false, "", 0, {"901", "902", "904", "905", "9060"}, false},  // the user does not work in region 3
        {"R", 0, true, "", 1007, {"902"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filtro) + " " + c.equipe + " " + std::to_string(c.regiao));
        const ContextoRepresentante contexto{U(c.filtro), c.regiao, c.visualizar, U(c.equipe), c.cliente, false};
        QStringList found = firstColumn(SqlPesquisaRepresentante(contexto));
        // Row order is not part of this check. The sort is by text, so the expected lists must put
        // "9060" after "905".
        found.sort();
        EXPECT_EQ(found, c.agentes);
        EXPECT_EQ(PesquisaRepresentanteVerificaCliente(contexto), c.verificaCliente);
    }
    // The demo's two teams must both still be there after the search texts have run, the one with
    // the typed quote included.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO_VEN.EQUIPE_VENDA").toInt(), 2);
}

// Reading and judging are separate steps: BuscaRepresentante returns a value for any existing
// entity tried here, agent or not, and VerificaCadastroRepresentante then decides whether it may
// be used.
TEST_F(HeaderRulesTest, TheAgentIsReadFromItsEntityAndRefusedWhenNoAgentOrInactive)
{
    // Only the entity is made inactive; the agent's own row is untouched, so the refusal of 902
    // must come from ENTIDADE.
    exec("UPDATE KORVO_VEN.ENTIDADE SET ATIVA = 0 WHERE CODIGO_ENTIDADE = 902");
    // VENDA_PADRAO is what comes back as formaPedido, checked below as 2.
    exec("UPDATE KORVO_FIN.REPRESENTANTE SET VENDA_PADRAO = 2 WHERE CODIGO_REPRESENTANTE = 1");
    const std::optional<Representante> agent = BuscaRepresentante(901);
    ASSERT_TRUE(agent);
    EXPECT_EQ(agent->codigo.toInt(), 1);
    EXPECT_EQ(agent->nomeFantasia, scalar("SELECT FANTASIA FROM KORVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 901").toString());
    // Guards the comparison above, which would also hold if both names were empty.
    EXPECT_FALSE(agent->nomeFantasia.isEmpty());
    EXPECT_EQ(agent->formaPedido.toInt(), 2);
    // An unknown entity yields no value, unlike 1001 below, which is found and then refused.
    EXPECT_FALSE(BuscaRepresentante(99999));

    struct Case { double entidade; QString expected; };
    const Case cases[] = {
        {901, {}},
        {902, U("E:Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! |stay")},
        {1001, U("W:Esta entidade não está cadastrada como representante!|focus")},  // a customer's entity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entidade);
        const std::optional<Representante> r = BuscaRepresentante(c.entidade);
        // The next line dereferences r, so an empty result has to end the test here.
        ASSERT_TRUE(r);
        EXPECT_EQ(Describe(VerificaCadastroRepresentante(*r)), c.expected);
    }
}

TEST_F(HeaderRulesTest, TheSalesTeamIsTheOnlyOneTheAgentAndTheUserShare)
{
    // Agents are given here by their own code, 1 to 5, not by the entity code 901 to 905 used in
    // the tests above.
    struct Case { double agente; const char* equipe; };
    // Agent 4 is in no team and 0 is no agent; both give an empty text rather than an error.
    const Case before[] = {{1, "10"}, {3, "20"}, {4, ""}, {0, ""}};
    for (const Case& c : before) EXPECT_EQ(CarregaEquipeVenda(c.agente), U(c.equipe)) << c.agente;
    // ID_EQUIPE_VENDA is the internal id, not the team number: id 2 is team 20, as the look-up
    // below confirms.
    exec("INSERT INTO KORVO_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (2, 1)");
    EXPECT_EQ(CarregaEquipeVenda(1), QString());  // two teams: none chosen
    // Agent 1 still belongs to both teams; removing the user from id 1, team 10, leaves 20 as the
    // single team they share.
    exec("DELETE FROM KORVO_VEN.EQUIPE_VENDA_USUARIO WHERE ID_EQUIPE_VENDA = 1");
    EXPECT_EQ(CarregaEquipeVenda(1), U("20"));  // the user's only team with agent 1

    // Blanks around the typed number are ignored, and the result carries the id 2 that belongs to
    // number 20.
    const std::optional<EquipeVenda> team = EquipeVendaDoUsuario(U(" 20 "));
    ASSERT_TRUE(team);
    EXPECT_EQ(team->id.toInt(), 2);
    EXPECT_EQ(team->descricao, U("EQUIPE ATACADO"));
    EXPECT_FALSE(EquipeVendaDoUsuario(U("10")));  // no longer the user's
    EXPECT_FALSE(EquipeVendaDoUsuario(U("99")));
    EXPECT_EQ(firstColumn(SqlPesquisaEquipeVenda()), QStringList{U("20")});
}

// The result has two layers: no value means the category is refused, while 0 or 1 means it is
// accepted and carries its FATURAMENTO_PRODUTO_FALTA setting. An accepted category can therefore
// return 0.
TEST_F(HeaderRulesTest, TheCategoryMustBeAnActiveOneOfTheAgentOrTheCustomer)
{
    // Category 3 is linked to both agent 1 and customer 5, so its being inactive is the one reason
    // left to refuse it.
    exec("INSERT INTO KORVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (1, 3, 0)");
    exec("INSERT INTO KORVO_VEN.CATEGORIA_PEDIDO_CLIENTE (CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (5, 3, 0)");
    // Gives category 2 a setting that differs from category 1, so the expected 1 and 0 show that
    // the value is read from the category's row.
    exec("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET FATURAMENTO_PRODUTO_FALTA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2");
    // With no categories of its own, agent 4 can pass only through the customer.
    exec("DELETE FROM KORVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 4");
    struct Case { int filtro; double agente; double cliente; double categoria; std::optional<int> expected; };
    // Filter 0 looks at the agent, 1 at the customer, 2 and 3 at either. Category 1 with agent 4
    // fails under 0 but passes under 2 through customer 5; category 2 with agent 1 passes under 3
    // through the agent, though the customer lacks it.
    const Case cases[] = {
        {0, 1, 5, 1, 0}, {0, 1, 5, 2, 1}, {0, 1, 5, 3, std::nullopt},  // inactive
        {1, 1, 5, 2, std::nullopt}, {1, 1, 5, 1, 0},                    // the customer has only 1
        {0, 4, 5, 1, std::nullopt}, {2, 4, 5, 1, 0}, {3, 4, 5, 2, std::nullopt}, {3, 1, 5, 2, 1},
        {0, 1, 5, 9, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.filtro) + " agent " + std::to_string(c.agente) + " cat " + std::to_string(c.categoria));
        EXPECT_EQ(VerificaCategoria({c.filtro, c.agente, c.cliente, 1}, c.categoria), c.expected);
    }
    EXPECT_EQ(RecusaCategoria().mensagem,
              U("Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou Representante, ou se está ativa!"));
    // Filters run from 0 to 3; the values just outside must throw in both the check and the search
    // instead of quietly finding nothing.
    for (int filtro : {-1, 4}) {
        EXPECT_THROW(VerificaCategoria({filtro, 1, 5, 1}, 1), FiltroCategoriaInvalido);
        EXPECT_THROW(SqlPesquisaCategoria({filtro, 1, 5, 1}), FiltroCategoriaInvalido);
    }
}

// Here the order of rows is part of the rule, so the result is compared unsorted, unlike the agent
// search.
TEST_F(HeaderRulesTest, TheCategorySearchListsActiveCategoriesAllowedForTheCompanyInTheFilterOrder)
{
    // Category 4 is a principal one (CATEGORIA_DEFAULT) restricted by company, and the next insert
    // allows it for company 2 alone.
    exec("INSERT INTO KORVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, CATEGORIA_DEFAULT, PERMISSAO_EMPRESA)"
         " VALUES (4, 'VENDA FILIAL', 1, 1, 1)");
    exec("INSERT INTO KORVO_VEN.CATEGORIA_PEDIDO_EMPRESA (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_EMPRESA) VALUES (4, 2)");
    exec("INSERT INTO KORVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (1, 4, 0)");
    exec("INSERT INTO KORVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (1, 3, 0)");
    exec("DELETE FROM KORVO_VEN.CATEGORIA_PEDIDO_CLIENTE WHERE CODIGO_CLIENTE = 5");
    // Customer 5 now has just category 2, as its default, so its rows can be told apart from those
    // of agent 1.
    exec("INSERT INTO KORVO_VEN.CATEGORIA_PEDIDO_CLIENTE (CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (5, 2, 1)");
    struct Case { int filtro; double empresa; QStringList codes; };
    // For company 2 the order 1, 4, 2 puts the principal category ahead of a lower code. Filters 2
    // and 3 keep duplicates: category 2 appears once for the agent and once for the customer.
    const Case cases[] = {
        {0, 1, {"1", "2"}},             // the agent's default first; 3 inactive, 4 not for company 1
        {0, 2, {"1", "4", "2"}},        // then the principal one
        {1, 1, {"2"}},
        {2, 1, {"1", "2", "2"}},        // the agent's rows, then the customer's
        {3, 1, {"2", "1", "2"}},        // the customer's first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filtro);
        EXPECT_EQ(firstColumn(SqlPesquisaCategoria({c.filtro, 1, 5, c.empresa})), c.codes);
    }
}

TEST_F(HeaderRulesTest, CategorySettingsDecideTheExportTabTheTaxpayerCheckAndReservedNumbers)
{
    // Category 3 stays inactive, and its settings are still read below: LeConfiguracaoCategoria
    // does not depend on the category being active.
    exec("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', GERAR_NOTA_REMESSA = 1, UTILIZA_NUMERACAO_NF_RESERVADA = 1"
         " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    const std::optional<ConfiguracaoCategoria> exportacao = LeConfiguracaoCategoria(3);
    const std::optional<ConfiguracaoCategoria> interna = LeConfiguracaoCategoria(1);
    ASSERT_TRUE(exportacao && interna);
    EXPECT_EQ(exportacao->gerarNotaRemessa, 1);
    EXPECT_FALSE(LeConfiguracaoCategoria(77));
    struct Case { std::optional<ConfiguracaoCategoria> categoria; const char* uf; bool visivel; };
    // Category 3 as updated shows the tab even for MS, while category 1 needs the state EX. With
    // no category the tab stays hidden, even for EX.
    const Case cases[] = {{exportacao, "MS", true}, {interna, "MS", false}, {interna, "EX", true}, {std::nullopt, "EX", false}};
    for (const Case& c : cases) EXPECT_EQ(ExportacaoVisivel(c.categoria, U(c.uf)), c.visivel) << c.uf;

    // Demo: category 1 checks the taxpayer, 2 and 3 do not; a null setting checks.
    exec("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = NULL WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    // Code 0 asks for the check, whereas 77, which has no row, does not.
    const std::pair<double, bool> sefaz[] = {{0, true}, {1, true}, {2, false}, {3, true}, {77, false}};
    for (const auto& [categoria, ativa] : sefaz) EXPECT_EQ(AtivaConsultaSefaz(categoria), ativa) << categoria;

    EXPECT_EQ(UsaNumeracaoReservada(3), std::nullopt);  // the demo company's country does not reserve numbers
    // The answer has three states. Before this update there is no value at all; with this country
    // set, the category's own flag decides between true and false.
    exec("UPDATE KORVO.CONFIG_KORVO SET CODIGO_PAIS_EMPRESA = 5860");
    EXPECT_EQ(UsaNumeracaoReservada(3), true);
    EXPECT_EQ(UsaNumeracaoReservada(1), false);
}

// Two independent questions are asked of each table: whether it is blocked, and whether it is open
// to this customer. The customer's own tables take precedence, and the agent's count only when the
// customer has none.
TEST_F(HeaderRulesTest, APriceTableMustBeOpenAndBelongToTheCustomerOrItsAgent)
{
    // Customer 1 has table 102; customer 2's tables are removed, so its agent's apply.
    exec("DELETE FROM KORVO_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = 2");
    // Nulls in these two columns let the loop check the defaults, "I" and 0.
    exec("UPDATE KORVO_VEN.TABELA_PRECO SET TIPO_QTDE_NEGOCIADA = NULL, VARIACAO_UNIDADE_VENDIDA = NULL WHERE NUMERO_TABELA = 101");
    struct Case { const char* numero; double cliente; bool descentralizada; QString bloqueio; std::optional<QString> tipoPreco; };
    const QString bloqueada = U("W:Não é possível realizar esta operação com uma Tabela Bloqueada!|focus");
    // Customer 1 has table 100 + 1%3 + 1 = 102, so 101 is refused although the agent has it.
    // Customer 2 would have had 103 alone; without it the agent's 101, 103 and 104 are accepted.
    // Table 104 is reported as blocked and still found, so a caller needs both checks.
    const Case cases[] = {
        {"102", 1, false, {}, U("CA")},
        {"101", 1, false, {}, std::nullopt},  // the agent's, but the customer has tables of its own
        {"101", 2, false, {}, U("UN")},
        {"103", 2, false, {}, U("CO")},
        {"102", 1, true, {}, U("CA")},        // the order's company 1 owns the table
        {"104", 2, false, bloqueada, U("UN")},  // blocked by its latest occurrence
        {"999", 2, false, {}, std::nullopt},
        {"101' OR '1'='1", 2, false, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.numero) + " customer " + std::to_string(c.cliente));
        const ContextoTabela contexto{1, c.cliente, 1, 1, c.descentralizada};
        EXPECT_EQ(Describe(VerificaTabelaBloqueada(U(c.numero))), c.bloqueio);
        const std::optional<TabelaPreco> tabela = TabelaDoClienteOuRepresentante(contexto, U(c.numero));
        // Reduces the found table to its price type, so that a refusal and a wrong type are caught
        // by the same comparison.
        EXPECT_EQ(tabela ? std::optional<QString>(tabela->tipoPreco) : std::nullopt, c.tipoPreco);
        if (tabela && QLatin1String(c.numero) == QLatin1String("101")) {
            EXPECT_EQ(tabela->tipoQtdeNegociada, U("I"));
            EXPECT_EQ(tabela->variacaoUnidadeVendida, 0);
        }
    }
    // The same table and customer passed above for company 1 with descentralizada on.
    EXPECT_FALSE(TabelaDoClienteOuRepresentante({1, 1, 2, 2, true}, U("102")));  // another company's order
    // Has to follow the loop, whose cases need table 102 uncancelled.
    exec("UPDATE KORVO_VEN.TABELA_PRECO SET CANCELADO = 1 WHERE NUMERO_TABELA = 102");
    EXPECT_FALSE(TabelaDoClienteOuRepresentante({1, 1, 1, 1, false}, U("102")));  // a cancelled table of the customer
    EXPECT_EQ(RecusaTabelaAlheia().mensagem, U("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"));
}

TEST_F(HeaderRulesTest, ThePriceTableDescriptionCarriesTheCurrencyIndexInTheReservedNumbersCountry)
{
    const ContextoTabela contexto{1, 1, 1, 1, false};
    // Read before the country is changed, to show the plain description without a currency index.
    DescricaoTabela d = DescreveTabelaPreco(contexto, U("102"));
    EXPECT_EQ(d.descricao, U("TABELA CA 102"));
    EXPECT_FALSE(d.indiceMoeda);
    EXPECT_FALSE(ValidaIndiceDolar(U("102"), 1));

    exec("UPDATE KORVO.CONFIG_KORVO SET CODIGO_PAIS_EMPRESA = 5860");
    // The index adds " - DOLAR" to the description, and the two negotiation columns are set so
    // that doIndice has values to bring back.
    exec("UPDATE KORVO_VEN.TABELA_PRECO SET CODIGO_INDICE = 2, TIPO_QTDE_NEGOCIADA = 'P', VARIACAO_UNIDADE_VENDIDA = 1 WHERE NUMERO_TABELA = 102");
    d = DescreveTabelaPreco(contexto, U("102"));
    EXPECT_EQ(d.descricao, U("TABELA CA 102 - DOLAR"));
    EXPECT_EQ(d.indiceMoeda, 2.0);
    ASSERT_TRUE(d.doIndice);
    EXPECT_EQ(d.doIndice->tipoQtdeNegociada, U("P"));
    EXPECT_EQ(ValidaIndiceDolar(U("102"), 1), 2.0);
    EXPECT_EQ(ValidaIndiceDolar(U("102"), 2), 0.0);  // no table 102 of company 2
    // For company 2 there is no table 102, which gives an empty description and index 0, matching
    // ValidaIndiceDolar above.
    d = DescreveTabelaPreco({1, 1, 1, 2, false}, U("102"));
    EXPECT_EQ(d.descricao, QString());
    EXPECT_EQ(d.indiceMoeda, 0.0);
}

TEST_F(HeaderRulesTest, NegotiationFlagsAndThePriceTableSettingFollowTheirValues)
{
    struct Case { const char* tipo; double variacao; bool mix; bool porItem; bool colunas; };
    const Case cases[] = {{"P", 1, true, false, true}, {"I", 1, false, true, true}, {"I", 2, false, false, true}, {"P", 0, false, false, false}};
    for (const Case& c : cases) {
        const NegociacaoQuantidade n = NegociacaoDaTabela(U(c.tipo), c.variacao);
        EXPECT_EQ(std::tuple(n.exibirQtdeMixProduto, n.qtdePorItem, n.colunasUnidades), std::tuple(c.mix, c.porItem, c.colunas)) << c.tipo << c.variacao;
    }
    // The values are placed in the UPDATE as bare text, which lets NULL be a real null. Just 1
    // turns the setting on; 2 does not count as true.
    const std::pair<const char*, bool> settings[] = {{"NULL", false}, {"0", false}, {"2", false}, {"1", true}};
    for (const auto& [valor, usa] : settings) {
        exec(U("UPDATE KORVO.CONFIG_KORVO SET UTILIZA_TABELA_PRECO = %1").arg(U(valor)));
        EXPECT_EQ(ValidaTabelaPreco(), usa) << valor;
    }
}

TEST_F(HeaderRulesTest, ThePriceTablesOpenToTheOrderAreTheCustomersOrElseTheAgents)
{
    exec("DELETE FROM KORVO_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = 2");
    // Moves table 103 to another company, so the decentralised case must lose it while the other
    // one keeps it.
    exec("UPDATE KORVO_VEN.TABELA_PRECO SET CODIGO_EMPRESA = 2 WHERE NUMERO_TABELA = 103");
    struct Case { double cliente; bool descentralizada; QStringList numeros; };
    // Table 104 is listed although it is blocked: the list does not filter on that, and
    // VerificaTabelaBloqueada has to catch it.
    const Case cases[] = {{1, false, {"102"}}, {2, false, {"101", "102", "103", "104"}}, {2, true, {"101", "102", "104"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cliente);
        const ContextoTabela contexto{1, c.cliente, 1, 1, c.descentralizada};
        QStringList numeros;
        auto query = std::make_unique<data::Query>();
        query->setDatabaseName(QStringLiteral("Data_Base"));
        // The L text puts the description first, so the numbers are fetched by column name instead
        // of through firstColumn.
        query->sql().setText(SqlTabelasPreco(U("L"), contexto));
        query->open();
        EXPECT_EQ(query->field(0)->fieldName(), U("Descrição"));
        numeros = columnValues(*query, U("Número"));
        numeros.sort();
        EXPECT_EQ(numeros, c.numeros);
        QStringList itemScreen = firstColumn(SqlTabelasPreco(U("I"), contexto));
        EXPECT_EQ(itemScreen.size(), c.numeros.size());
    }
}

} // namespace
} // namespace kw::testing
