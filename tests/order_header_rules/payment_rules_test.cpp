// Payment condition and payment species: the checks with their messages, the searches and the
// default species, on the demo database.
#include "tests/order_header_rules/HeaderRulesFixture.h"

#include "orders/CondicaoPagamentoPedido.h"
#include "tests/support/Utf8.h"

namespace kw::testing {
namespace {

// Turns a check's result into one text, so that a case can compare kind and wording together:
// empty when accepted, "E:" plus the message for an error, and "W:" for any other kind.
QString Describe(const Verificacao& v)
{
    if (!v) return {};
    return (v->tipo == TipoMensagem::Erro ? U("E:") : U("W:")) + v->mensagem;
}

TEST_F(HeaderRulesTest, AConditionMustBeTheCustomersWithInstalmentsAndAcceptedByThePriceTable)
{
    // Moves condition 3 of customer situation 1 to company 2. The cases below run for company 1,
    // so code 003 must be refused there.
    exec("UPDATE KORVO_FIN.CONDICAO_SITUACAO SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_SITUACAO_CLIENTE = 1 AND SEQUENCIAL_CONDICAO_PAGAMENTO = 3");
    const QString naoAutorizada = U("E:Esta Condição de Pagamento não é autorizada para este Cliente!");
    const QString naoNaTabela = U("W:Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");
    struct Case { const char* codigo; double cliente; const char* tabela; QString expected; };
    // An error marks a condition the customer may not use, a warning one the price table does not
    // take. An unknown table such as 999 gets the same warning as a table lacking the condition,
    // and so does the last row, whose text with quotes must count as a table that does not exist.
    const Case cases[] = {
        {"002", 1, "101", {}},            // "UN" accepts any condition
        {"002", 1, "102", {}},            // "CA" lists it
        {"001", 1, "103", {}},            // "CO" has item prices of condition 1
        {"002", 1, "103", naoNaTabela},
        {"002", 1, "999", naoNaTabela},
        {"002", 13, "101", naoAutorizada},  // situation 2 allows condition 1 only
        {"003", 1, "101", naoAutorizada},   // allowed for company 2 only
        {"999", 1, "101", naoAutorizada},   // no such condition
        {"002", 1, "101' OR '1'='1", naoNaTabela},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codigo) + " customer " + std::to_string(c.cliente) + " table " + c.tabela);
        // The check takes both the typed code and the condition found for it, so the look-up has
        // to run first. For 999 it finds nothing, and the check still has to answer with the
        // refusal.
        const CondicaoPagamento condicao = BuscaCondicao(U(c.codigo));
        EXPECT_EQ(Describe(VerificaCondicao({c.cliente, 1, U(c.tabela)}, U(c.codigo), condicao)), c.expected);
    }
    // The code is text with leading zeros while the sequence is a number: "002" leads to sequence
    // 2.
    const CondicaoPagamento trinta = BuscaCondicao(U("002"));
    EXPECT_EQ(trinta.sequencial.toInt(), 2);
    EXPECT_EQ(trinta.descricao, U("30 DIAS"));
    // An unknown code is signalled by a null sequence, so callers must test that before using the
    // result.
    EXPECT_TRUE(data::isNull(BuscaCondicao(U("999")).sequencial));

    // A condition with instalments missing under its code is refused by the instalments check.
    exec("INSERT INTO KORVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (5, '005', 'SEM PARCELAS')");
    // The code is 005 but the condition passed is the one of 002, which customer 1 and table 101
    // accept. The customer and table checks therefore pass, and the instalments check, which goes
    // by the code, is the one left to refuse.
    EXPECT_EQ(Describe(VerificaCondicao({1, 1, U("101")}, U("005"), trinta)),
              U("W:Esta Condição de Pagamento não possui parcelas cadastradas !"));
}

TEST_F(HeaderRulesTest, LeavingTheConditionGoesOnForAnyTextButAnUnknownZero)
{
    const CondicaoPagamento conhecida{2, U("30 DIAS")};
    // Default-built, so its sequence is null, just as after a look-up that found nothing.
    const CondicaoPagamento desconhecida{};
    struct Case { const char* texto; const CondicaoPagamento* condicao; bool segue; };
    // Blank text counts like "0": with an unknown condition it does not go on. " 0 " with a known
    // condition does, and so does "999" although unknown, since just the empty or zero entry is
    // held back.
    const Case cases[] = {{"", &desconhecida, false}, {"  ", &desconhecida, false}, {"0", &desconhecida, false},
                          {" 0 ", &conhecida, true}, {"999", &desconhecida, true}, {"002", &conhecida, true}};
    for (const Case& c : cases) EXPECT_EQ(CondicaoSegue(U(c.texto), *c.condicao), c.segue) << c.texto;
    // The condition stays editable up to a quantity of 0, with -1 treated the same, and is locked
    // from 1 on.
    const std::pair<int, bool> itens[] = {{-1, true}, {0, true}, {1, false}, {7, false}};
    for (const auto& [quantidade, editavel] : itens) EXPECT_EQ(CondicaoPagamentoEditavel(quantidade), editavel) << quantidade;
}

TEST_F(HeaderRulesTest, TheConditionSearchListsWhatTheCustomerTheCompanyAndTheTableAllow)
{
    struct Case { double cliente; double empresa; const char* tabela; QStringList codigos; };
    // These agree with the check by code: table 103 takes condition 001 alone, and so does
    // customer 13. Code 003 is expected for company 1, so this test needs the demo data without
    // the company change made in the first test. A table text that is not a number must still give
    // a query that opens, with no rows.
    const Case cases[] = {
        {1, 1, "101", {"001", "002", "003", "004"}},
        {1, 1, "103", {"001"}},
        {13, 1, "101", {"001"}},
        {1, 1, "abc'", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tabela) + " customer " + std::to_string(c.cliente));
        auto query = std::make_unique<data::Query>();
        query->setDatabaseName(QStringLiteral("Data_Base"));
        query->sql().setText(SqlPesquisaCondicao({c.cliente, c.empresa, U(c.tabela)}));
        query->open();
        // The codes are read by the column's caption, so renaming that caption in the search
        // breaks this test even if the rows are right.
        QStringList codigos = columnValues(*query, U("Código"));
        codigos.sort();
        EXPECT_EQ(codigos, c.codigos);
    }
}

TEST_F(HeaderRulesTest, ASpeciesMustBeAllowedForTheConditionAndBeTheCustomersOrTheAgents)
{
    // Species 1 "CO" (minimum 300), 2 "CA", 3 "CT" (card: single instalment only; condition 3 has
    // two). Customer 1 has
    // species 1; every agent has 1, 2 and 3.
    exec("UPDATE KORVO_FIN.ESPECIE_COBRANCA SET VALOR_MINIMO_PARCELA = 1234.5 WHERE ID_ESPECIE_COBRANCA = 1");
    const std::optional<Especie> boleto = EspeciePermitida(1, 2);
    // The lines below dereference the result, so the test has to stop here if the species was not
    // found.
    ASSERT_TRUE(boleto);
    EXPECT_EQ(boleto->descricao, U("BOLETO BANCARIO"));
    EXPECT_EQ(boleto->tipo, U("CO"));
    // The minimum comes back as text ready to show, with a point for thousands and a comma for
    // decimals: 1234.5 becomes "1.234,50". A species without a minimum gives words instead of a
    // zero.
    EXPECT_EQ(boleto->valorMinimoParcela, U("1.234,50"));
    EXPECT_EQ(EspeciePermitida(2, 2)->valorMinimoParcela, U("Não há"));
    EXPECT_TRUE(EspeciePermitida(3, 1));
    EXPECT_FALSE(EspeciePermitida(3, 3));  // a card with two instalments
    EXPECT_FALSE(EspeciePermitida(9, 1));
    EXPECT_EQ(RecusaEspecieNaoPermitida().mensagem, U("Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!"));

    // Without this row agent 2 no longer has species 3, which the last case below needs for its
    // refusal.
    exec("DELETE FROM KORVO_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = 2 AND ID_ESPECIE_COBRANCA = 3");
    struct Case { double especie; int doCliente; double agente; QString expected; };
    // The doCliente flag chooses whose list is consulted. Species 2 is refused with flag 1,
    // because customer 1 lacks it, and accepted with flag 0, because agent 1 has it, although
    // customer and agent are the same in both rows.
    const Case cases[] = {
        {1, 1, 1, {}}, {2, 1, 1, U("W:Essa Espécie Cobrança não é autorizada para este Cliente!")},
        {2, 0, 1, {}}, {3, 0, 2, U("W:Essa Espécie Cobrança não é deste Representante!")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(VerificaEspecieDoClienteOuRepresentante(c.especie, c.doCliente, 1, c.agente)), c.expected) << c.especie;
}

TEST_F(HeaderRulesTest, SpeciesTypesShowTheirNamesAndTheCardItsPanel)
{
    // A code without a name of its own, such as "BX", is shown as it stands, and an empty code
    // stays empty.
    const std::pair<const char*, const char*> tipos[] = {{"CO", "Cobrança"}, {"CA", "Carteira"}, {"CH", "Cheque-Pré"},
                                                         {"AV", "À Vista"}, {"CT", "Cartão de Crédito"}, {"BX", "BX"}, {"", ""}};
    for (const auto& [tipo, texto] : tipos) EXPECT_EQ(DescricaoTipoEspecie(U(tipo)), U(texto)) << tipo;
    EXPECT_TRUE(PainelCartaoVisivel(U("CT")));
    EXPECT_FALSE(PainelCartaoVisivel(U("CO")));
}

TEST_F(HeaderRulesTest, TheSpeciesSearchListsTheCustomersOrTheAgentsSpeciesAndRefusesAnEmptyList)
{
    // Customer 3 has species 1 and 3; customer 1 only species 1.
    exec("DELETE FROM KORVO_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = 4");
    // An invented type makes species 2 appear in the agent's list under its raw code, "2|ZZ",
    // which shows that the search names types with the same fallback as DescricaoTipoEspecie.
    exec("UPDATE KORVO_FIN.ESPECIE_COBRANCA SET TIPO = 'ZZ' WHERE ID_ESPECIE_COBRANCA = 2");
    const QString semCliente = U("As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na Condição, verifique!");
    const QString semAgente = U("As Espécies de Cobrança permitidas neste Representante não estão cadastradas na Condição, verifique!");
    struct Case { int doCliente; double condicao; double cliente; double agente; QStringList linhas; QString recusa; };
    // Customer 3 on condition 1 gets species 1 and 3, but on condition 3 the card drops out. With
    // flag 0 the list comes from the agent, so species 2 appears although customer 3 does not have
    // it. The message differs by whose list is empty, the customer's or the agent's.
    const Case cases[] = {
        {1, 1, 3, 1, {"1|Cobrança", "3|Cartão de Crédito"}, {}},
        {1, 3, 3, 1, {"1|Cobrança"}, {}},  // no card with two instalments
        {1, 1, 40, 1, {}, semCliente},  // customer 40 has no species
        {0, 3, 3, 1, {"1|Cobrança", "2|ZZ"}, {}},
        {0, 3, 3, 4, {}, semAgente},
    };
    // The rows are removed before the loop runs the searches; the cases above are plain data and
    // read nothing from the database.
    exec("DELETE FROM KORVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 40");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.doCliente) + " cond " + std::to_string(c.condicao) + " customer " + std::to_string(c.cliente));
        const PesquisaEspecie pesquisa = MontaPesquisaEspecie(c.doCliente, c.condicao, c.cliente, c.agente);
        EXPECT_EQ(pesquisa.recusa ? pesquisa.recusa->mensagem : QString(), c.recusa);
        auto query = std::make_unique<data::Query>();
        query->setDatabaseName(QStringLiteral("Data_Base"));
        // The query is opened even when there is a refusal, so MontaPesquisaEspecie must return
        // valid SQL then too, and it must yield no rows.
        query->sql().setText(pesquisa.sql);
        query->open();
        QStringList linhas;
        // Fields count from 0, so field(1) is the second column, the species number. A row of a
        // card species 3 becomes "3|Cartão de Crédito".
        for (; !query->eof(); query->next()) linhas << query->field(1)->asString() + QLatin1Char('|') + query->fieldByName(U("Tipo"))->asString();
        linhas.sort();
        EXPECT_EQ(linhas, c.linhas);
    }
}

TEST_F(HeaderRulesTest, TheDefaultSpeciesIsTheCustomersMarkedOneElseTheLatestClosedOrdersElseTheCompanys)
{
    // Customer 3: species 1 (marked) and 3. Customer 40: none registered; its closed orders of
    // category 1 and company 1 are rewritten so the latest one carries species 2.
    exec("DELETE FROM KORVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE IN (40, 39)");
    // Hands the orders of customer 40 to customer 39 with a status that is not closed. Customer 40
    // then owns just the two orders set up below, and customer 39 has no closed order to take a
    // species from.
    exec("UPDATE KORVO_VEN.PEDIDO SET CODIGO_CLIENTE = 39, SITUACAO = 'E' WHERE CODIGO_CLIENTE IN (39, 40)");
    const int antigo = scalar("SELECT MIN(SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO").toInt();
    const int recente = scalar("SELECT MAX(SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO").toInt();
    // The older order, created ten days ago, carries species 3. The one below, created yesterday,
    // carries species 2, so the answer shows which of the two was taken.
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET CODIGO_CLIENTE = 40, SEQUENCIAL_CATEGORIA_PEDIDO = 1, CODIGO_EMPRESA = 1, SITUACAO = 'F',"
                        " ID_ESPECIE_COBRANCA = 3, DATA_CRIACAO = SYSDATE - 10 WHERE SEQUENCIAL_PEDIDO = %1").arg(antigo));
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET CODIGO_CLIENTE = 40, SEQUENCIAL_CATEGORIA_PEDIDO = 1, CODIGO_EMPRESA = 1, SITUACAO = 'F',"
                        " ID_ESPECIE_COBRANCA = 2, DATA_CRIACAO = SYSDATE - 1 WHERE SEQUENCIAL_PEDIDO = %1").arg(recente));
    struct Case { double empresa; double cliente; double categoria; double condicao; data::Variant padraoEmpresa; double expected; };
    // The company default is 7 so that it cannot be confused with species 1, 2 or 3 from the other
    // sources. Customer 39 has no species, no closed order and a null company default, and the
    // result is then 0, not a null.
    const Case cases[] = {
        {1, 3, 1, 1, 7, 1},
        {1, 40, 1, 1, 7, 2},   // the latest closed order's
        {1, 40, 2, 1, 7, 7},   // no closed order of category 2
        {2, 40, 1, 1, 7, 7},   // nor of company 2
        {1, 39, 1, 1, data::Variant(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuscaEspecieCobrancaPadrao(c.empresa, c.cliente, c.categoria, c.condicao, c.padraoEmpresa), c.expected)
            << c.cliente << " cat " << c.categoria << " company " << c.empresa;
    // The mark is cleared on all of customer 3's species before one is set again, so that exactly
    // one is marked.
    exec("UPDATE KORVO_FIN.ESPECIE_COBRANCA_CLIENTE SET PADRAO = 0 WHERE CODIGO_CLIENTE = 3");
    exec("UPDATE KORVO_FIN.ESPECIE_COBRANCA_CLIENTE SET PADRAO = 1 WHERE CODIGO_CLIENTE = 3 AND ID_ESPECIE_COBRANCA = 3");
    EXPECT_EQ(BuscaEspecieCobrancaPadrao(1, 3, 1, 1, 7), 3);
    // The marked species 3 is skipped for condition 3, and the search goes on to the customer's
    // other species, 1, before it would reach the company's 7.
    EXPECT_EQ(BuscaEspecieCobrancaPadrao(1, 3, 1, 3, 7), 1);  // the card is not allowed with two instalments
}

} // namespace
} // namespace kw::testing
