// The price release's rules on the demo database: the walk of the user's ranges, the table-price
// lookup with its quantity bands and the condition's surcharge and discount, the conditions a
// customer may use with a table, and the checks a save passes.
#include "tests/support/ScreenFixture.h"

#include "release/RegrasLiberacao.h"
#include "tests/support/Utf8.h"

namespace kw::testing {
namespace {

// Each test gives the users the ranges it needs.
class ReleaseRulesTest : public ScreenTest {
protected:
    // The user links name their range by ID, so they are deleted before the ranges. A test that
    // adds none starts with a user who can give a discount only through the staff permission.
    void SetUp() override
    {
        ScreenTest::SetUp();
        exec("DELETE FROM KORVO_VEN.FAIXA_LIBERACAO_PRECO_USER");
        exec("DELETE FROM KORVO_VEN.FAIXA_LIBERACAO_PRECO");
    }
};

// Ranges against a discount, without the database: the first range that holds it wins, and when
// none does the permission decides and the last range's kind words the refusal.
TEST(ReleaseRanges, TheFirstHoldingRangeAuthorisesAndTheLastOneWordsTheRefusal)
{
    // Each range is a minimum, a maximum and a kind: P holds the discount as a percentage of the
    // previous price, V as an amount of money. The gap below 10.01 is deliberate: a discount of
    // exactly 10 % falls outside p10a20.
    const FaixaLiberacao p0a10{0, 10, U("P")}, p10a20{10.01, 20, U("P")}, p0a3333{0, 33.33, U("P")}, v0a5{0, 5, U("V")},
        p5a10{5, 10, U("P")}, v0a10{0, 10, U("V")};
    // Two different refusals: this one when the user has no range at all, the one below when he
    // has some but none holds the discount, with the figure added at its end.
    const QString semFaixa = U("Usuário não tem permissão para liberação de preço.");
    const QString de = U("Usuário não tem permissão de liberação de preço de ");
    // The fora field is true only where the permission was what allowed the price. An authorised
    // case expects an empty message.
    struct Case { const char* nome; std::vector<FaixaLiberacao> faixas; double anterior, liberado; bool permite;
                  bool autorizado, fora; QString mensagem; };
    // Some cases worked through: 3 to 2 is 33.333 %, and only its rounding to 33.33 fits the 33.33
    // bound. From 100 to 93 the amount 7 misses the value range 0 to 5, but 7 % fits the second
    // range. From 100 to 88 both fail, and the last range, being a percentage, words it as 12 %.
    // From 2000 to 1234.5 the last range is a value, so the message shows the released price and
    // not the discount.
    const Case cases[] = {
        {"equal price needs no range", {}, 100, 100, false, true, false, {}},
        {"higher price needs no range", {}, 100, 110, false, true, false, {}},
        {"upper bound included", {p0a10}, 100, 90, false, true, false, {}},
        {"just outside", {p10a20}, 100, 90, false, false, false, de + U("10%")},
        {"percentage rounded to 2 places", {p0a3333}, 3, 2, false, true, false, {}},
        {"percentage text keeps its decimals", {p0a10}, 3, 2, false, false, false, de + U("33,33%")},
        {"value range bound included", {v0a10}, 100, 90, false, true, false, {}},
        {"7% through the percentage range", {v0a5, p5a10}, 100, 93, false, true, false, {}},
        {"12% refused with the last range's kind", {v0a5, p5a10}, 100, 88, false, false, false, de + U("12%")},
        {"value range last: the released price shown", {v0a5}, 2000, 1234.5, false, false, false, de + U("R$ 1.234,5000")},
        {"no range, no permission", {}, 100, 90, false, false, false, semFaixa},
        {"no range, permission", {}, 100, 90, true, true, true, {}},
        {"outside every range, permission", {p10a20}, 100, 50, true, true, true, {}},
        {"inside a range the permission is not used", {p0a10}, 100, 95, true, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // Ranges, prices and permission all come in as arguments, so the walk can be tested apart
        // from the reading of them.
        const ResultadoFaixas r = AvaliaFaixas(c.faixas, c.anterior, c.liberado, c.permite);
        EXPECT_EQ(r.autorizado, c.autorizado);
        EXPECT_EQ(r.foraDaAlcada, c.fora);
        EXPECT_EQ(r.mensagem, c.mensagem);
    }
}

TEST_F(ReleaseRulesTest, TheConnectedUsersRangesAndPermissionAreRead)
{
    // Inserted with the higher minimum first, so that the order asserted below cannot come from
    // the order of insertion.
    exec("INSERT INTO KORVO_VEN.FAIXA_LIBERACAO_PRECO VALUES (1, 'ALTA', 10.01, 20, 'P')");
    exec("INSERT INTO KORVO_VEN.FAIXA_LIBERACAO_PRECO VALUES (2, 'BAIXA', 0, 5, 'V')");
    // Wide enough to hold any discount up to 100 %. If another user's range leaked into ADMIN's,
    // the 92 refused below would pass.
    exec("INSERT INTO KORVO_VEN.FAIXA_LIBERACAO_PRECO VALUES (3, 'OUTRO', 0, 100, 'P')");
    // The spaces around the name are intended: a padded user name in the link table must still
    // match ADMIN.
    exec("INSERT INTO KORVO_VEN.FAIXA_LIBERACAO_PRECO_USER VALUES (1, ' ADMIN ')");
    exec("INSERT INTO KORVO_VEN.FAIXA_LIBERACAO_PRECO_USER VALUES (2, 'ADMIN')");
    exec("INSERT INTO KORVO_VEN.FAIXA_LIBERACAO_PRECO_USER VALUES (3, 'VENDEDOR')");
    const std::vector<FaixaLiberacao> faixas = FaixasDoUsuario(U("ADMIN"));
    ASSERT_EQ(faixas.size(), 2u);
    // The order matters beyond looks: AvaliaFaixas words its refusal by the kind of the last
    // range.
    EXPECT_EQ(faixas[0].tipo, U("V"));  // lowest minimum first
    EXPECT_EQ(faixas[1].minimo, 10.01);

    EXPECT_TRUE(VerificaAlcada(100, 96).autorizado);   // 4.00 in the value range
    EXPECT_TRUE(VerificaAlcada(100, 85).autorizado);   // 15 % in the percentage range
    EXPECT_FALSE(VerificaAlcada(100, 92).autorizado);  // 8.00 / 8 %: neither
    exec("UPDATE KORVO_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = 1 WHERE USERNAME = 'ADMIN'");
    // The permission granted a line earlier counts at once, so it is read at each check and not
    // remembered from the calls above.
    const ResultadoFaixas fora = VerificaAlcada(100, 92);
    EXPECT_TRUE(fora.autorizado);
    EXPECT_TRUE(fora.foraDaAlcada);
    // The name is trimmed on this road too, here in the argument.
    EXPECT_TRUE(PermiteForaDaFaixa(U(" ADMIN")));
    EXPECT_FALSE(PermiteForaDaFaixa(U("NOBODY")));  // no staff row: no permission
}

// One price table of our own (900, priced by quantity band) beside the demo's tables 1 ("UN"),
// 2 ("CA", conditions 1..4 listed with a 5 % discount limit at 2 places) and 3 ("CO").
TEST_F(ReleaseRulesTest, TheTablePriceFollowsTheBandTheSurchargeAndTheDiscountLimit)
{
    // The 1 in VARIACAO_UNIDADE_VENDIDA is what makes the price depend on the quantity; table 901
    // below has 0 and ignores even a quantity of 999.
    exec("INSERT INTO KORVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA, TIPO_PRECO,"
         " VARIACAO_UNIDADE_VENDIDA, CANCELADO) VALUES (900, 900, 'FAIXAS', 1, 'CA', 1, 0)");
    exec("INSERT INTO KORVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA, TIPO_PRECO,"
         " VARIACAO_UNIDADE_VENDIDA, CANCELADO) VALUES (901, 901, 'SEM FAIXAS', 1, 'CA', 0, 0)");
    // Product 1: 100 with a 10 % discount allowed, six bands; product 2: 100, two bands then none.
    exec("INSERT INTO KORVO_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, SEQUENCIAL_CONDICAO_PAGAMENTO, PRECO,"
         " PRECO_CUSTO, DESCONTO, PERMITE_DESCONTO, VENDA_LIBERADA, FAIXA1, FAIXA2, FAIXA3, FAIXA4, FAIXA5, FAIXA6, VLR_DESCONTO_FAIXA,"
         " VLR_DESCONTO_FAIXA2, VLR_DESCONTO_FAIXA3, VLR_DESCONTO_FAIXA4, VLR_DESCONTO_FAIXA5, VLR_DESCONTO_FAIXA6)"
         " VALUES (900, 1, 1, 100, 60, 10, 1, 1, 10, 20, 30, 40, 50, 60, -1, -2, -3, -4, -5, -6)");
    // PERMITE_DESCONTO is 0, so the DESCONTO of 10 must not be applied: 100 with the second band's
    // -2 gives 98. The explicit NULL in VENDA_LIBERADA is expected back as 0.
    exec("INSERT INTO KORVO_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, SEQUENCIAL_CONDICAO_PAGAMENTO, PRECO,"
         " PRECO_CUSTO, DESCONTO, PERMITE_DESCONTO, VENDA_LIBERADA, FAIXA1, FAIXA2, VLR_DESCONTO_FAIXA, VLR_DESCONTO_FAIXA2)"
         " VALUES (900, 2, 1, 100, 0, 10, 0, NULL, 10, 20, -1, -2)");
    // The price is stored under condition 1 only, yet the cases for conditions 2 and 3 find it, as
    // this is a 'CA' table. Its DESCONTO of 50 is allowed but goes unused without bands, so
    // condition 1 gives the plain 10.
    exec("INSERT INTO KORVO_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, SEQUENCIAL_CONDICAO_PAGAMENTO, PRECO,"
         " PRECO_CUSTO, DESCONTO, PERMITE_DESCONTO) VALUES (901, 1, 1, 10, 4, 50, 1)");
    // Condition 2 adds 12.5 % at 1 place (1.25 rounds away from zero to 1.3); condition 3 takes
    // 5 % off at 0 places (0.5 rounds to 1).
    exec("INSERT INTO KORVO_VEN.TABELA_PRECO_CONDICAO VALUES (901, 2, 12.5, 1, 0)");
    // Both amounts are exact halves, chosen to tell the rounding rule apart. Rounding half to even
    // would give 1.2 and 0, and so 11.2 and 10 instead of the expected 11.3 and 9.
    exec("INSERT INTO KORVO_VEN.TABELA_PRECO_CONDICAO VALUES (901, 3, 0, 0, 5)");

    // An empty preco means that no price is found, which is told apart from a price of zero.
    struct Case { const char* nome; int tabela, produto, condicao; double quantidade; std::optional<double> preco; double custo; int venda; };
    // In table 900 the allowed 10 % comes off first and the band's negative amount is added after:
    // 100 becomes 90, and quantity 5 or 10 gives 90 - 1 = 89. Quantity 45 lies in the fifth band,
    // up to 50, and gives 85. Quantity 500 is past even the sixth bound of 60 and still takes the
    // sixth amount, 84.
    const Case cases[] = {
        {"first band holds", 900, 1, 1, 5, 89, 60, 1},
        {"band bound included", 900, 1, 1, 10, 89, 60, 1},
        {"second band", 900, 1, 1, 15, 88, 60, 1},
        {"fifth band", 900, 1, 1, 45, 85, 60, 1},
        {"beyond the fifth: the sixth", 900, 1, 1, 500, 84, 60, 1},
        {"no discount allowed, past the last band set", 900, 2, 1, 25, 98, 0, 0},
        {"without bands the undiscounted price", 901, 1, 1, 999, 10, 4, 1},
        {"surcharge rounded away from zero", 901, 1, 2, 0, 11.3, 4, 1},
        {"discount limit rounded away from zero", 901, 1, 3, 0, 9, 4, 1},
        {"no price in the table", 901, 2, 1, 0, std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        const std::optional<PrecoTabela> preco = BuscaPrecoTabela(c.tabela, c.produto, c.condicao, c.quantidade);
        // An assertion and not an expectation, because both optionals are dereferenced below.
        ASSERT_EQ(preco.has_value(), c.preco.has_value());
        if (!preco) continue;
        EXPECT_DOUBLE_EQ(preco->preco, *c.preco);
        EXPECT_DOUBLE_EQ(preco->precoCusto, c.custo);
        EXPECT_EQ(preco->vendaLiberada, c.venda);
    }
}

TEST_F(ReleaseRulesTest, AConditionMustBeTheCustomersAndAcceptedByTheTablesKind)
{
    // Demo: situation 1 (customer 1) has conditions 1..4, condition 1 its main one; situation 2
    // (customer 13) condition 1 only; table 1 "UN", 2 "CA" listing 1..4, 3 "CO" priced for 1 only.
    struct Case { int cliente, tabela; bool principal; QStringList codigos; };
    // For table 3 the list shrinks to the one condition that has prices there. With the main
    // condition asked for, table 2 proposes 001 alone out of four. An unknown table or customer
    // gives an empty list, not an error.
    const Case cases[] = {
        {1, 1, false, {"001", "002", "003", "004"}}, {1, 2, false, {"001", "002", "003", "004"}}, {1, 3, false, {"001"}},
        {13, 1, false, {"001"}}, {1, 2, true, {"001"}}, {1, 999, false, {}}, {999, 1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cliente) + "/" + std::to_string(c.tabela));
        QStringList codigos;
        // The codes are compared as a list, so their ascending order is checked as well as their
        // presence.
        for (const CondicaoLiberacao& condicao : CondicoesPermitidas(c.cliente, c.tabela, c.principal)) codigos << condicao.codigo;
        EXPECT_EQ(codigos, c.codigos);
        if (c.principal) continue;  // the main condition narrows the proposal, not what is allowed
        // The single check must agree with the list for each of the four conditions, so that what
        // is offered and what is accepted cannot drift apart.
        for (int condicao = 1; condicao <= 4; ++condicao)
            EXPECT_EQ(CondicaoPermitida(c.cliente, c.tabela, condicao), c.codigos.contains(QStringLiteral("00%1").arg(condicao)))
                << condicao;
    }
    // No condition at all is refused even with table 1, a unit table on which customer 1 may use
    // all four.
    EXPECT_FALSE(CondicaoPermitida(1, 1, data::Variant()));
}

// A release the save checks: customer 1 (entity 1001), agent 1 (entity 901), table 2 ("CA",
// number 102), condition 1, product 1 priced 100 there (95 after the condition's 5 % limit).
Liberacao ReleaseBase()
{
    // A release that passes every check, so that a case changes only what it is about. The
    // customer appears twice, as entity 1001 and as code 1, and the table as sequence 2 and number
    // 102; a case that moves to another customer or table has to set both.
    Liberacao l;
    l.codigoEmpresa = 1;
    l.entidadeCliente = 1001;
    l.entidadeRepresentante = 901;
    l.codigoCliente = 1;
    l.sequencialTabela = 2;
    l.numeroTabela = U("102");
    l.sequencialCondicao = 1;
    l.sequencialProduto = 1;
    // Previous and released price are equal, so there is no discount and the base passes whatever
    // ranges the user has.
    l.precoAnterior = 100;
    l.precoLiberado = 100;
    // With 0 here no expected quantity is asked for; the quantity cases set it to 1.
    l.variacaoUnidadeVendida = 0;
    return l;
}

TEST_F(ReleaseRulesTest, ASaveChecksEntitiesProductPriceRangeTableConditionAndQuantity)
{
    exec("UPDATE KORVO_VEN.ITEM_PRECO SET PRECO = 100, PRECO_CUSTO = 60 WHERE SEQUENCIAL_TABELA_PRECO IN (1, 2) AND SEQUENCIAL_PRODUTO = 1");
    // One customer and one agent are made inactive, to be told apart from entity 77777, which does
    // not exist and has its own message.
    exec("UPDATE KORVO_VEN.ENTIDADE SET ATIVA = 0 WHERE CODIGO_ENTIDADE IN (1002, 905)");
    // Makes company 2 accept only tables of its own, so table 2, which company 1 may use, is
    // refused to it.
    exec("UPDATE KORVO_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1 WHERE CODIGO_EMPRESA = 2");
    // Up to 10 % passes: 91 is 9 % below 100, while 85 is 15 % below and is refused.
    exec("INSERT INTO KORVO_VEN.FAIXA_LIBERACAO_PRECO VALUES (1, 'ATE 10', 0, 10, 'P')");
    exec("INSERT INTO KORVO_VEN.FAIXA_LIBERACAO_PRECO_USER VALUES (1, 'ADMIN')");

    using E = TipoMensagem;
    // Stands for no refusal: the loop turns an empty result into this value, so accepted and
    // refused cases are compared in the same way.
    const RecusaLiberacao ok{};
    // Errors may name the field that should take the focus; when the case gives none, none is
    // expected.
    const auto erro = [](const char* texto, CampoLiberacao foco = CampoLiberacao::Nenhum) { return RecusaLiberacao{E::Erro, U(texto), foco}; };
    const auto aviso = [](const char* texto) { return RecusaLiberacao{E::Aviso, U(texto)}; };
    const RecusaLiberacao clienteInativo = erro("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    const RecusaLiberacao tabelaNaoPermitida = erro("Tabela de Preço não existente ou não permitida para a empresa selecionada! ");
    const RecusaLiberacao condicaoNaTabela = aviso("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");

    struct Case { const char* nome; std::function<void(Liberacao&)> muda; RecusaLiberacao esperado; int fora = 0; };
    // The 15 % in the range case is measured from the previous price the release brings, 100, and
    // not from the 95 that a new release has written to it when it is saved. The unknown number
    // 999 is refused although the sequence still points at table 2, so the table is checked by its
    // number.
    const Case cases[] = {
        {"the base passes", [](Liberacao&) {}, ok},
        {"inactive customer", [](Liberacao& l) { l.entidadeCliente = 1002; }, clienteInativo},
        {"customer entity that does not exist", [](Liberacao& l) { l.entidadeCliente = 77777; }, erro("Cliente não cadastrado!")},
        {"customer entity 0 is not checked", [](Liberacao& l) { l.entidadeCliente = 0; }, ok},
        {"inactive agent", [](Liberacao& l) { l.entidadeRepresentante = 905; },
         erro("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
        {"agent entity that does not exist", [](Liberacao& l) { l.entidadeRepresentante = 77777; }, erro("Representante não cadastrado!")},
        {"no product", [](Liberacao& l) { l.sequencialProduto = data::Variant(); },
         erro("Não foi informado o produto. Por favor, verifique!", CampoLiberacao::Produto)},
        {"no released price", [](Liberacao& l) { l.precoLiberado = data::Variant(); },
         erro("Não foi informado o Preço Liberado. Por favor, verifique!", CampoLiberacao::PrecoLiberado)},
        {"discount inside the range", [](Liberacao& l) { l.precoLiberado = 91; }, ok},
        {"discount outside the range", [](Liberacao& l) { l.precoLiberado = 85; },
         aviso("Usuário não tem permissão de liberação de preço de 15%")},
        {"unknown table number", [](Liberacao& l) { l.numeroTabela = U("999"); }, tabelaNaoPermitida},
        {"table of company 1 refused where tables belong to a company", [](Liberacao& l) { l.codigoEmpresa = 2; }, tabelaNaoPermitida},
        {"a 'CA' table needs a condition", [](Liberacao& l) { l.sequencialCondicao = data::Variant(); }, condicaoNaTabela},
        {"a 'CO' table priced for condition 1 only", [](Liberacao& l) { l.sequencialTabela = 3; l.numeroTabela = U("103"); l.sequencialCondicao = 2; },
         condicaoNaTabela},
        {"a customer whose situation lacks the condition", [](Liberacao& l) { l.codigoCliente = 13; l.entidadeCliente = 1013; l.sequencialCondicao = 2; },
         condicaoNaTabela},
        {"a 'UN' table takes any condition", [](Liberacao& l) { l.sequencialTabela = 1; l.numeroTabela = U("101"); l.sequencialCondicao = 3; }, ok},
        {"quantity band table without quantity", [](Liberacao& l) { l.variacaoUnidadeVendida = 1; l.pesoMinimo = 0; },
         erro("A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique.")},
        {"quantity band table with quantity", [](Liberacao& l) { l.variacaoUnidadeVendida = 1; l.pesoMinimo = 5; }, ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // A fresh copy for each case, since the rules write into the release they check.
        Liberacao l = ReleaseBase();
        c.muda(l);
        // The second argument is the release as it was before the change; null means that it is
        // being inserted.
        const std::optional<RecusaLiberacao> recusa = AplicaRegrasLiberacao(l, nullptr);
        EXPECT_EQ(recusa.value_or(ok), c.esperado);
    }
}

TEST_F(ReleaseRulesTest, ASaveWritesTheUserTheOutOfRangeFlagThePreviousPricesAndClearsAUnitTablesCondition)
{
    // Product 2 gets the same price as product 1, so the repricing after a change of product has a
    // known result of 95.
    exec("UPDATE KORVO_VEN.ITEM_PRECO SET PRECO = 100, PRECO_CUSTO = 60 WHERE SEQUENCIAL_TABELA_PRECO IN (1, 2) AND SEQUENCIAL_PRODUTO IN (1, 2)");
    exec("UPDATE KORVO_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = 1 WHERE USERNAME = 'ADMIN'");

    // Inserted, out of every range (there is none) with the permission: flagged, user written,
    // previous prices read from the table (100 less the condition's 5 % limit; cost 60).
    Liberacao nova = ReleaseBase();
    nova.precoAnterior = 100;
    nova.precoLiberado = 70;
    // A value that is neither 0 nor 1, to show that the save sets the flag itself and does not
    // keep what it was given.
    nova.foraDaAlcada = 7;
    // An empty result means that the save may go on; the changes are then found in the release
    // that was passed in.
    ASSERT_FALSE(AplicaRegrasLiberacao(nova, nullptr));
    EXPECT_EQ(nova.foraDaAlcada, 1);
    EXPECT_EQ(nova.usuario, U("ADMIN"));
    EXPECT_DOUBLE_EQ(ComoNumero(nova.precoAnterior), 95);
    EXPECT_DOUBLE_EQ(ComoNumero(nova.precoCustoAnterior), 60);

    // No discount: the flag goes back to 0 and no range is asked.
    Liberacao semDesconto = ReleaseBase();
    // Starts at 1 so that the return to 0 can be seen. No range exists in this test, and an equal
    // price needs none.
    semDesconto.foraDaAlcada = 1;
    ASSERT_FALSE(AplicaRegrasLiberacao(semDesconto, nullptr));
    EXPECT_EQ(semDesconto.foraDaAlcada, 0);

    // Edited with product and table unchanged: the previous price stays; a changed product reprices.
    const Liberacao antes = ReleaseBase();
    Liberacao editada = ReleaseBase();
    // A previous price that no table holds: if the save read it again, 123 would turn into 95.
    // Releasing at 130, above it, keeps the discount check out of the way.
    editada.precoAnterior = 123;
    editada.precoLiberado = 130;
    ASSERT_FALSE(AplicaRegrasLiberacao(editada, &antes));
    EXPECT_DOUBLE_EQ(ComoNumero(editada.precoAnterior), 123);
    // The same object goes on with its 123, so the 95 below can only come from the new reading
    // that the changed product causes.
    editada.sequencialProduto = 2;
    ASSERT_FALSE(AplicaRegrasLiberacao(editada, &antes));
    EXPECT_DOUBLE_EQ(ComoNumero(editada.precoAnterior), 95);

    // A "UN" table saves with no condition, whatever was chosen.
    Liberacao unitaria = ReleaseBase();
    unitaria.sequencialTabela = 1;
    unitaria.numeroTabela = U("101");
    // Condition 3 is accepted for a unit table but not kept: the save leaves the field null.
    unitaria.sequencialCondicao = 3;
    ASSERT_FALSE(AplicaRegrasLiberacao(unitaria, nullptr));
    EXPECT_TRUE(data::isNull(unitaria.sequencialCondicao));
}

} // namespace
} // namespace kw::testing
