// What the order grids offer and show: the orders a load list may take (one row per reason an
// order is left out, on both screens), an order's value by its items, and a load list's weight.
#include "tests/loadlists/LoadListFixture.h"

#include "loadlists/DadosRomaneio.h"
#include "loadlists/SqlRomaneio.h"
#include "shell/LibraryQuery.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace kw::testing {
namespace {

// Runs the screens' queries against orders built one trait at a time and compares the order
// numbers, values and weights that come back with expected ones. Two tests go straight to the SQL
// through the helpers here: oferta fills a template's parameters and returns the offered orders,
// while valorNaOferta reads an order's value through the load list that holds it. The weight test
// calls PesoTotalRomaneio, and the last two tests drive the widgets with steps that run while a
// screen is up. Orders have to be inserted before the query or search meant to find them.
class OfferTest : public LoadListTest {
protected:
    // The sales-team template of a screen over the test period, every team, every user's orders.
    QStringList oferta(Variante variante)
    {
        auto q = libraryQuery(SqlPedidosDisponiveis(variante, Agrupamento::Equipe, false));
        q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(1);
        q->paramByName(QStringLiteral("DATA")).setAsDate(serverToday().addDays(-30));
        // The period ends tomorrow, so orders emitted today fall inside it.
        q->paramByName(QStringLiteral("DATA_FINAL")).setAsDate(serverToday().addDays(1));
        q->paramByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).setAsString(QStringLiteral("0"));
        // This parameter and the next are set only where the SQL declares them, so one helper
        // serves both variants.
        if (q->params().find(QStringLiteral("FILTRAR_DATA")))
            q->paramByName(QStringLiteral("FILTRAR_DATA")).setAsInteger(1);
        if (q->params().find(QStringLiteral("VISUALIZA_PEDIDOS_USUARIO")))
            q->paramByName(QStringLiteral("VISUALIZA_PEDIDOS_USUARIO")).setAsInteger(0);
        q->open();
        return pedidosDaGrade(*q);
    }
    // The order must already be on a load list, because its number is looked up first. Only the
    // first row is read, so the order should be alone on that list.
    data::Variant valorNaOferta(Variante variante, double pedido)
    {
        auto q = libraryQuery(SqlPedidosRomaneio(variante));
        q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(1);
        q->paramByName(QStringLiteral("ROMANEIO")).setAsFloat(romaneioDe(pedido).toDouble());
        q->open();
        return q->fieldByName(QStringLiteral("VALOR_TOTAL"))->value();
    }
};

// The default NovoPedido is one both screens offer, as the first case checks. Each other case
// changes only what its reason needs, so a wrong answer points to that reason.
TEST_F(OfferTest, EachReasonLeavesAnOrderOutOnTheScreensThatHaveIt)
{
    // Gives agent 61 a minimum of 1000 for billing species 1, which the two cases below the
    // minimum rely on.
    exec(U("INSERT INTO KORVO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE, PEDIDO_MINIMO) VALUES (1, 61, 1000)"));
    struct Case {
        const char* name;
        NovoPedido pedido;
        // Whether each variant should offer the order; a case with differing flags is a rule that
        // only one screen has.
        bool simples, carregamento;
    };
    NovoPedido aberto;
    aberto.fechado = 0;
    NovoPedido cancelado;
    cancelado.situacao = "C";
    NovoPedido recusado;
    recusado.situacao = "R";
    NovoPedido situacaoE;
    situacaoE.situacao = "E";
    NovoPedido semItens;
    semItens.comItem = false;
    NovoPedido sintegraN;
    sintegraN.sintegra = "N";
    NovoPedido sintegraB;
    sintegraB.sintegra = "B";
    NovoPedido abaixoDoMinimo;  // customer 161 has two billing species
    abaixoDoMinimo.cliente = 161;
    abaixoDoMinimo.agente = 61;
    abaixoDoMinimo.especie = 1;
    // Copied after agent and species are set, so only the customer differs and the number of
    // species alone decides the result.
    NovoPedido abaixoComUmaEspecie = abaixoDoMinimo;  // customer 160 has one
    abaixoComUmaEspecie.cliente = 160;
    NovoPedido foraDoPeriodo;
    // Sixty days back, while oferta starts its period thirty days back.
    foraDoPeriodo.emissao = -60;
    const Case cases[] = {
        {"closed and open for a load list", NovoPedido(), true, true},
        {"not closed", aberto, false, true},
        {"cancelled", cancelado, false, false},
        {"rejected", recusado, false, true},
        {"situation E", situacaoE, false, true},
        {"without items", semItens, false, false},
        {"taxpayer situation N", sintegraN, false, false},
        {"taxpayer situation B", sintegraB, false, false},
        {"below the agent's minimum", abaixoDoMinimo, false, false},
        {"below the minimum, customer with one species", abaixoComUmaEspecie, true, true},
        {"emitted outside the period", foraDoPeriodo, false, false},
    };
    // Runs parallel to cases: numeros[i] is the order created from cases[i].
    std::vector<double> numeros;
    for (const Case& c : cases)
        numeros.push_back(novoPedido(c.pedido));
    // A default order, left out only because it already sits on a load list.
    const double noRomaneio = novoPedido();
    romaneioExistente({{noRomaneio, 1}});
    listaPronta();
    const QStringList simples = oferta(Variante::Simples);
    const QStringList carregamento = oferta(Variante::Carregamento);
    for (std::size_t i = 0; i < numeros.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // QString::number writes a double with six significant digits, so this comparison suits
        // order numbers of up to six digits.
        EXPECT_EQ(simples.contains(QString::number(numeros[i])), cases[i].simples);
        EXPECT_EQ(carregamento.contains(QString::number(numeros[i])), cases[i].carregamento);
    }
    EXPECT_FALSE(simples.contains(QString::number(noRomaneio)));
    EXPECT_FALSE(carregamento.contains(QString::number(noRomaneio)));
}

// Every item has quantity 10 and price 5, so 50 is the plain product. Product 91 gives 10 x 2 kg x
// 5 = 100 on the simple screen, but 4 x 5 = 20 on the other once 4 are shipped. For product 92,
// shipping 4 gives 20 on both, and a shipped quantity of 0 falls back to the ordered 10.
TEST_F(OfferTest, AnOrdersValueFollowsItsItemsOnEachScreen)
{
    // Product 91 sells by the box and weighs by the kilogram; product 92 has no weight unit.
    exec(U("INSERT INTO KORVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, CODIGO_UNIDADE_PESO, PESO_BRUTO) "
           "VALUES (91, 91, 'CAIXA PESADA', 'CX', 'KG', 2)"));
    exec(U("INSERT INTO KORVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, CODIGO_UNIDADE_PESO, PESO_BRUTO) "
           "VALUES (92, 92, 'CAIXA', 'CX', NULL, 3)"));
    struct Case {
        const char* name;
        const char* tipo;
        int produto;
        // Kept as SQL text so that NULL, nothing recorded as shipped, stays distinct from a
        // shipped quantity of 0.
        const char* expedido;
        double simples;
        std::optional<double> carregamento;  // none: the item has no value there
    };
    const Case cases[] = {
        {"by weight", "P", 92, "NULL", 50, 50},
        {"unit of a kilogram product", "U", 1, "NULL", 61.2, 61.2},
        {"unit weighed in kilograms, not shipped", "U", 91, "NULL", 100, std::nullopt},
        {"unit weighed in kilograms, shipped 4", "U", 91, "4", 100, 20},
        {"unit without weight unit, not shipped", "U", 92, "NULL", 50, std::nullopt},
        {"unit without weight unit, shipped 0", "U", 92, "0", 50, 50},
        {"unit without weight unit, shipped 4", "U", 92, "4", 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NovoPedido p;
        // Without this the default item would add its own value to the one under test.
        p.comItem = false;
        const double pedido = novoPedido(p);
        novoItem(pedido, c.produto, 10, 5, c.tipo, QString::fromLatin1(c.expedido));
        // Each case gets a load list of its own, which valorNaOferta needs to find the order and
        // to read the right row.
        romaneioExistente({{pedido, 1}});
        EXPECT_NEAR(valorNaOferta(Variante::Simples, pedido).toDouble(), c.simples, 1e-9);
        const data::Variant carregamento = valorNaOferta(Variante::Carregamento, pedido);
        // The load list's grid shows an order without value as 0.
        EXPECT_NEAR(carregamento.toDouble(), c.carregamento.value_or(0), 1e-9);
    }
}

TEST_F(OfferTest, TheWeightOfALoadList)
{
    NovoPedido p;
    p.comItem = false;
    const double a = novoPedido(p), b = novoPedido(p);
    novoItem(a, 1, 10, 5, "P");   // weighed: its quantity
    novoItem(a, 2, 3, 5, "U");    // units: gross weight 4.59 each
    novoItem(b, 3, 2, 5, "U");    // 5.1 each
    const double numero = romaneioExistente({{a, 1}, {b, 2}});
    // 10 + 13.77 + 10.2 = 33.97; the weighed item counts its quantity, with no gross weight
    // applied.
    const double esperado = 10 + 3 * 4.59 + 2 * 5.1;
    EXPECT_NEAR(PesoTotalRomaneio(numero, 1, Variante::Carregamento).toDouble(), esperado, 1e-9);
    // The simple variant is held to the database's own function, called per order and summed.
    const double doBanco = scalar(QStringLiteral("SELECT KORVO_VEN.CALCULA_PESO_ITENS_PEDIDO(%1) + KORVO_VEN.CALCULA_PESO_ITENS_PEDIDO(%2) FROM DUAL")
                                      .arg(a)
                                      .arg(b))
                               .toDouble();
    EXPECT_NEAR(PesoTotalRomaneio(numero, 1, Variante::Simples).toDouble(), doBanco, 1e-9);
    // A number that matches no load list gives null, not a weight of zero.
    EXPECT_TRUE(data::isNull(PesoTotalRomaneio(numero + 1000, 1, Variante::Simples)));
    EXPECT_EQ(TextoPeso(1234567.5), U("1.234.567,500 KG"));
}

TEST_F(OfferTest, TheOrderListHandsOverTheOrdersItShows)
{
    // Order b is never searched for; it lies inside the period, so it would show up if the screen
    // ignored the list's search.
    const double a = novoPedido(), b = novoPedido();
    NovoPedido antigo;
    antigo.emissao = -60;
    const double velho = novoPedido(antigo);
    TF_DigitacaoPedido& l = listaPronta();
    // Searched by one order number, the list shows that order alone: the screen offers it alone,
    // whatever its emission date.
    for (double pedido : {a, velho}) {
        SCOPED_TRACE(pedido);
        typeInto(l.Word_Search, QString::number(pedido));
        click(l.B_Localiza);
        ASSERT_EQ(l.MainTable->recordCount(), 1);
        // Starts empty on each pass, so if the screen never opens the comparison below fails.
        QStringList oferecidos;
        // Registered before the click that opens the screen. The pointer is fetched inside a
        // lambda because the screen does not exist yet, and the grid is read before B_Sair closes
        // it.
        whenShownModally([] { return static_cast<QWidget*>(F_AdicionaPedidoRomaneio.data()); },
                         [&] {
                             oferecidos = pedidosDaGrade(*F_AdicionaPedidoRomaneio->Q_Pedidos);
                             click(F_AdicionaPedidoRomaneio->B_Sair);
                         });
        click(l.B_Carregamento);
        EXPECT_EQ(oferecidos, QStringList{QString::number(pedido)});
    }
    // A user without the right to generate load lists from the list is stopped there.
    exec(U("UPDATE KORVO_RH.FUNCIONARIO SET PERMITE_GERAR_ROM_TELA_PEDIDO = 0 WHERE USERNAME = 'ADMIN'"));
    // The right is changed with the list already open and without calling BuscaPermissaoUsuario,
    // so the refusal depends on the click seeing the new value.
    dialogs->expect(U("Atenção! Usuário sem permissão para gerar romaneio! Verifique!"));
    click(l.B_Carregamento);
    EXPECT_TRUE(F_AdicionaPedidoRomaneio.isNull());
    Q_UNUSED(b);
}

TEST_F(OfferTest, TheOrderGridsFiltersSortingAndNames)
{
    NovoPedido futuro;
    futuro.entrega = 5;
    // Copied from futuro, so it shares the delivery date and only the user can keep it out of the
    // filtered grid.
    NovoPedido outroUsuario = futuro;
    outroUsuario.usuario = "VENDEDOR";
    const double meu = novoPedido(), meuFuturo = novoPedido(futuro);
    novoPedido(outroUsuario);
    TF_DigitacaoPedido& l = listaPronta();
    exec(U("UPDATE KORVO_RH.FUNCIONARIO SET VISUALIZA_PEDIDOS_USUARIO = 1 WHERE USERNAME = 'ADMIN'"));
    // The list was opened before the update, so the permission is read again before the screen is
    // created.
    l.BuscaPermissaoUsuario();
    TF_AdicionaPedidoRomaneio& tela = criaTela(false);
    mostra(tela, {[&] {
                      // Only the user's own orders, and the box cannot be unticked.
                      EXPECT_TRUE(tela.chkMeusPedidos->isChecked());
                      EXPECT_FALSE(tela.chkMeusPedidos->isEnabled());
                      // The lists are compared in sequence, so this also fixes the order of the
                      // rows.
                      EXPECT_EQ(pedidosDaGrade(*tela.Q_Pedidos), (QStringList{QString::number(meu), QString::number(meuFuturo)}));
                      // The delivery-date filter: today + 5 only, still the user's own orders.
                      click(tela.CHK_FiltroData);
                      EXPECT_TRUE(tela.B_Filtrar->isEnabled());
                      const QString dia = serverToday().addDays(5).toString(U("dd/MM/yyyy"));
                      // Both ends get the same day, which checks that the range includes its
                      // limits.
                      typeInto(tela.EDT_DataInicial, dia);
                      typeInto(tela.EDT_DataFinal, dia);
                      click(tela.B_Filtrar);
                      EXPECT_EQ(pedidosDaGrade(*tela.Q_Pedidos), QStringList{QString::number(meuFuturo)});
                      // Unticking the box leaves the filtered list; a title click sorts it.
                      click(tela.CHK_FiltroData);
                  },
                  [&] {
                      EXPECT_FALSE(tela.B_Filtrar->isEnabled());
                      clickTitle(*tela.DBGrid1, U("VALOR_TOTAL"));
                      // The sort must be the last clause of the SQL, and the query must be open
                      // again afterwards.
                      EXPECT_TRUE(tela.Q_Pedidos->sql().text().endsWith(U("ORDER BY \"VALOR_TOTAL\"")));
                      EXPECT_TRUE(tela.Q_Pedidos->active());
                      EXPECT_EQ(tela.DBGrid1->columns()[5].fieldName, U("FANTASIA"));
                      // An empty string from the click means it succeeded; the second radio button
                      // switches both grids from trade name to corporate name.
                      ASSERT_EQ(userinput::click(tela.rdgNomeSocialRazaoSocial->findChildren<QRadioButton*>().at(1)), QString());
                      EXPECT_EQ(tela.DBGrid1->columns()[5].fieldName, U("RAZAO_SOCIAL_CLIENTE"));
                      EXPECT_EQ(tela.DBGrid2->columns()[5].caption, U("Razão Social"));
                      click(tela.B_Sair);
                  }});
}

} // namespace
} // namespace kw::testing
