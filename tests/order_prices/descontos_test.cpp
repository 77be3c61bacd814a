// The order's discounts page: its rule as a case table (what is shown, typed, fixed and zeroed, and
// when a Suframa registration is valid), and the page of an order opened from the list for a
// customer with a Suframa registration, valid, expired, and on an invoiced order.
#include "tests/order_prices/PricesFixture.h"

#include "orders/DescontosPedido.h"
#include "platform/data/Field.h"
#include "tests/support/Utf8.h"

#include <QLabel>
#include <QLineEdit>

namespace kw::testing {
namespace {

// "hidden", "typed" (shown for typing) or "fixed" (shown, locked), with "=value" when the order's
// column takes one.
std::string describe(const EstadoDesconto& e)
{
    // Visibility is tested first, so a hidden field reads "hidden" whether or not it is enabled.
    // The value is added in every state: "hidden=0" means the order's column is set to zero
    // although nothing is shown, and no "=" means the rule gives the column no value.
    std::string s = !e.visivel ? "hidden" : e.habilitado ? "typed" : "fixed";
    if (e.valor) s += "=" + QString::number(*e.valor).toStdString();
    return s;
}

// The result lists promotional, special, financial, while the case data gives promotional,
// financial, special. So the data 1.5, 2, 4 reads "fixed=1.5 fixed=4 fixed=2".
std::string describe(const EstadoDescontos& e)
{
    if (!e.aba) return "no page";
    return describe(e.promocional) + " " + describe(e.especial) + " " + describe(e.financeiro) + (e.notaSuframa ? " suframa" : "");
}

TEST(DiscountRule, WhatThePageShowsAndTheOrderTakes)
{
    // The inner braces fill DadosDescontos by position, so a change in the order of its fields
    // would silently give these cases another meaning.
    struct Case { const char* what; DadosDescontos d; const char* expected; };
    // agentePromocional, agenteConcedido, especialPermitido, suframaValido, aliquotaSuframa, promocional, financeiro, especial
    const Case cases[] = {
        {"nothing granted hides the page and zeroes nothing", {false, false, false, false, 7, 0, 0, 0}, "no page"},
        {"the agent's promotional discount is typed", {true, false, false, false, 0, 0, 0, 0}, "typed hidden=0 hidden=0"},
        {"a promotional condition fixes it", {false, false, false, false, 0, 3, 0, 0}, "fixed=3 hidden=0 hidden=0"},
        {"a valid Suframa fixes the category's rate", {true, false, false, true, 7, 0, 0, 0}, "fixed=7 hidden=0 hidden=0 suframa"},
        {"a promotional condition wins over Suframa", {false, false, false, true, 7, 3, 0, 0}, "fixed=3 hidden=0 hidden=0 suframa"},
        {"the financial discount granted is typed", {false, true, false, false, 0, 0, 0, 0}, "hidden=0 hidden=0 typed"},
        {"a financial condition fixes it, granted or not", {false, false, false, false, 0, 0, 2, 0}, "hidden=0 hidden=0 fixed=2"},
        {"the special discount permitted is typed", {false, false, true, false, 0, 0, 0, 0}, "hidden=0 typed hidden=0"},
        {"a special condition on a permitted customer fixes it", {false, false, true, false, 0, 0, 0, 4}, "hidden=0 fixed=4 hidden=0"},
        {"a special condition alone shows no page", {false, false, false, false, 0, 0, 0, 4}, "no page"},
        {"everything at once", {true, true, true, false, 0, 1.5, 2, 4}, "fixed=1.5 fixed=4 fixed=2"},
    };
    // Precedence can be read from the rate of 7: without a valid registration it counts for
    // nothing, with one it becomes the promotional discount, and a promotional condition of 3
    // beats it while the Suframa note still shows. EXPECT lets the remaining cases run after a
    // mismatch.
    for (const Case& c : cases) EXPECT_EQ(describe(RegraDescontos(c.d)), c.expected) << c.what;
}

TEST(DiscountRule, SuframaIsValidUpToItsDay)
{
    // A fixed day keeps the boundary cases independent of the clock.
    const QDate dia(2026, 12, 18);
    struct Case { const char* what; const char* suframa; QDate validade; bool valido; };
    // Each refused case spoils one thing only: the blank registration comes with a validity five
    // days ahead, and the missing or past validity with a filled registration.
    const Case cases[] = {
        {"valid after the order's day", "123", dia.addDays(5), true},
        {"valid on the order's day", "123", dia, true},
        {"expired the day before", "123", dia.addDays(-1), false},
        {"no validity day", "123", QDate(), false},
        {"no registration", "  ", dia.addDays(5), false},
    };
    for (const Case& c : cases) EXPECT_EQ(SuframaValido(U(c.suframa), c.validade, dia), c.valido) << c.what;
}

class DiscountsPage : public OrderPricesTest {};

// The agent grants nothing and no condition gives a discount: only Suframa decides the page. The
// category's rate for the customer's state is 7 %; the order stored 3 %.
TEST_F(DiscountsPage, ASuframaCustomerGetsTheCategorysRateLockedUntilItsValidityAndAnInvoicedOrderKeepsItsOwn)
{
    // `validade` is counted in days from the order's issue date. `gravado` is the discount the
    // open screen's record must hold, which differs from the stored 3 when the rule has put in 7.
    struct Case { const char* what; int validade; const char* situacao; bool pagina; double gravado; };
    const Case cases[] = {
        {"valid on the order's day", 0, "E", true, 7},
        {"expired the day before", -1, "E", false, 3},
        {"valid, on an invoiced order", 0, "F", true, 3},
    };
    // The cases share one test's database, so each pass writes again everything the rule reads.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Pedido p = mixOrder(80);
        // Written in full without decimals, because the default number format turns a key such as
        // 1234567 into 1.23457e+06, which would match no order.
        const QString chave = QString::number(p.chave, 'f', 0);
        // A promotional condition would win over Suframa and hide what is tested here.
        exec(QStringLiteral("DELETE FROM KORVO_VEN.CONDICAO_DESCONTO"));
        // With no discount granted to the agent, a visible page can come only from the Suframa
        // registration.
        exec(QStringLiteral("UPDATE KORVO_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 0, DESCONTO_CONCEDIDO = 0, DESCONTO_ESPECIAL = 0"));
        // The stored 3 differs from the category's 7, so the value found on the screen tells which
        // of the two was used.
        exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 3, SITUACAO = '%1' WHERE SEQUENCIAL_PEDIDO = %2").arg(U(c.situacao), chave));
        // The validity is computed from the order's own issue date, so -1 is the day before it
        // whatever today is. The first arg fills %1 and the second fills both places of %2.
        exec(QStringLiteral("UPDATE KORVO_FIN.CLIENTE SET SUFRAMA = '123', DATA_VALIDADE_SUFRAMA = (SELECT DATA_EMISSAO + %1 FROM KORVO_VEN.PEDIDO"
                            " WHERE SEQUENCIAL_PEDIDO = %2) WHERE CODIGO_CLIENTE = (SELECT CODIGO_CLIENTE FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2)")
                 .arg(c.validade)
                 .arg(chave));
        // Every state gets the region, so the rate's destination matches whichever state the
        // customer is in.
        exec(QStringLiteral("UPDATE KORVO_MAT.ESTADO SET CODIGO_REGIAO_UF = 'NORTE'"));
        // Removes the row the previous pass inserted, so that there is one rate under this id.
        exec(QStringLiteral("DELETE FROM KORVO_VEN.ITEM_GRUPO_ICMS WHERE ID_ITEM_GRUPO_ICMS = 900"));
        // The category is copied from the order itself, which ties the 7 % to this order without
        // knowing its category.
        exec(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, DESCONTO_SUFRAMA)"
                            " SELECT 900, SEQUENCIAL_CATEGORIA_PEDIDO, 'NORTE', 7 FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + chave);
        openList();
        changeOrder(p.chave, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                                  // This reads the open record, where the rule has already worked
                                  // before any page is clicked.
                                  EXPECT_DOUBLE_EQ(recordField(tela, "DESCONTO_PROMOCIONAL"), c.gravado);
                                  const int aba = tela.PageControl1->indexOf(tela.TabSheet1);
                                  ASSERT_EQ(tela.PageControl1->isTabVisible(aba), c.pagina);
                                  if (c.pagina) {
                                      // Qt reports the widgets of a page that is not current as
                                      // not visible, so the tab has to be opened before the
                                      // isVisible checks.
                                      clickTab(tela.PageControl1, tela.TabSheet1);
                                      EXPECT_TRUE(tela.edtDescontoPromocional->isVisible());
                                      EXPECT_FALSE(tela.edtDescontoPromocional->isEnabled());
                                      // In the display format the order list gives the field.
                                      EXPECT_EQ(tela.edtDescontoPromocional->text(), QString::number(c.gravado) + U(",000000"));
                                      EXPECT_TRUE(tela.Label34->isVisible());
                                      EXPECT_EQ(tela.Label34->text(), U("* Desconto referênte ao Suframa"));
                                      EXPECT_FALSE(tela.edtDescontoEspecial->isVisible());
                                      EXPECT_FALSE(tela.edtDescontoFinanceiro->isVisible());
                                      // Only the first case holds 7, so the picture is taken once;
                                      // the invoiced order also shows the page, but with 3.
                                      if (c.gravado == 7) saveScreenshot(tela, QStringLiteral("order_discounts_suframa"));
                                  }
                                  // The save question is expected only where the rule changed the
                                  // record: 7 against the stored 3. Where the record still holds 3
                                  // there is nothing to ask.
                                  leaveWithoutSaving(tela, c.gravado != 3);
                              }});
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT DESCONTO_PROMOCIONAL FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + chave).toDouble(), 3)
            << "nothing is stored without the order's save";
    }
}

// The agent grants the financial discount and payment condition 1 fixes it at 2 % (4 % at most):
// the page locks it. Moved to condition 3, which fixes none, the discount is the clerk's to type again
// (an order without items takes another condition).
TEST_F(DiscountsPage, ADiscountAConditionFixedIsTypedAgainUnderAConditionWithout)
{
    const Pedido p = mixOrder(80);
    const QString chave = QString::number(p.chave, 'f', 0);
    exec(QStringLiteral("DELETE FROM KORVO_VEN.CONDICAO_DESCONTO"));
    // For company 1 and payment condition 1: a financial discount of 2, with 4 as its upper limit.
    exec(QStringLiteral("INSERT INTO KORVO_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_EMPRESA, SEQUENCIAL_CONDICAO_PAGAMENTO, DESCONTO_FINANCEIRO,"
                        " DESCONTO_FINANCEIRO_ATE) VALUES (1, 1, 1, 2, 4)"));
    // The grant makes no difference while the condition fixes the discount, but without it the
    // field would be hidden, not typed, once the condition gives none.
    exec(QStringLiteral("UPDATE KORVO_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 0, DESCONTO_CONCEDIDO = 1, DESCONTO_ESPECIAL = 0"));
    // Without a registration the promotional discount has no source left, so its field must stay
    // hidden.
    exec(QStringLiteral("UPDATE KORVO_FIN.CLIENTE SET SUFRAMA = NULL, SEQUENCIAL_SITUACAO_CLIENTE = 1"
                        " WHERE CODIGO_CLIENTE = (SELECT CODIGO_CLIENTE FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1)")
             .arg(chave));
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 1 WHERE SEQUENCIAL_PEDIDO = ") + chave);
    exec(QStringLiteral("DELETE FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + chave);
    openList();
    changeOrder(p.chave, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                              clickTab(tela.PageControl1, tela.TabSheet1);
                              EXPECT_TRUE(tela.edtDescontoFinanceiro->isVisible());
                              EXPECT_FALSE(tela.edtDescontoFinanceiro->isEnabled());
                              // The financial discount is held in the order's DESCONTO_DUPLICATA
                              // column, here with the 2 of the condition's row; the limit of 4 is
                              // kept on the screen in financeiro_ate.
                              EXPECT_DOUBLE_EQ(recordField(tela, "DESCONTO_DUPLICATA"), 2);
                              EXPECT_DOUBLE_EQ(tela.financeiro_ate, 4);
                              EXPECT_FALSE(tela.edtDescontoPromocional->isVisible());
                              EXPECT_FALSE(tela.edtDescontoEspecial->isVisible());
                              // The payment condition is typed on the first page, which must be
                              // the current one to receive input.
                              clickTab(tela.PageControl1, tela.PageControl1->widget(0));
                              typeInto(tela.DBEdit6, QStringLiteral("003"));
                              press(QStringLiteral("Tab"));
                              clickTab(tela.PageControl1, tela.TabSheet1);
                              EXPECT_TRUE(tela.edtDescontoFinanceiro->isVisible());
                              EXPECT_TRUE(tela.edtDescontoFinanceiro->isEnabled());
                              // The old limit must go with the old condition: a leftover 4 would
                              // still bound what the clerk types.
                              EXPECT_DOUBLE_EQ(tela.financeiro_ate, 0);
                              leaveWithoutSaving(tela);
                          }});
}

} // namespace
} // namespace kw::testing
