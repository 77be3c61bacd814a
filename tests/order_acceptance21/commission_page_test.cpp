// The order screen's commission page: the agent's commission entries of the order, read when the
// page's tab is clicked, and the footer's total with credits counted for the agent and every other
// operation against him.
#include "tests/order_screen/OrderScreenFixture.h"

#include "platform/data/Query.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "platform/grid/HeaderStrip.h"
#include "tests/support/Utf8.h"

#include <QTreeView>

namespace kw::testing {
namespace {

class CommissionPage : public OrderScreenTest {
protected:
    // The first invoiced order of company 1 that the demo gives commission entries: a credit of
    // 308,64 on its invoice and a debit of 25,00 for goods that came back.
    double orderWithEntries()
    {
        return demoOrder(QStringLiteral("EXISTS (SELECT 1 FROM KORVO_FIN.CONTA_CORRENTE_AGENTE C WHERE C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
                                        " AND C.ID_ESPECIE_COMISSAO = 2)"));
    }
    void entry(double pedido, int id, int especie, double valor)
    {
        exec(QStringLiteral("INSERT INTO KORVO_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, SEQUENCIAL_PEDIDO, ID_ESPECIE_COMISSAO,"
                            " DATA_CRIACAO, DOCUMENTO, VALOR_BASE, ALIQUOTA_COMISSAO, VALOR_COMISSAO) VALUES (%1, %2, %3, SYSDATE, 'DOC %1', %4, 1, %4 / 100)")
                 .arg(id)
                 .arg(pedido, 0, 'f', 0)
                 .arg(especie)
                 .arg(valor * 100, 0, 'f', 2));
    }

    // The texts the grid draws: each row's cells under the titles, and the footer under the value.
    static QStringList row(grid::GridView& grade, int linha)
    {
        QStringList textos;
        for (const char* campo : {"DATA_LIBERACAO", "ESPECIE_COMISSAO", "OPERACAO", "DOCUMENTO", "TITULO_LIBERACAO", "VALOR_BASE",
                                  "ALIQUOTA_COMISSAO", "VALOR_COMISSAO"}) {
            const int coluna = grade.model()->modelColumn(grade.columnOfField(QLatin1String(campo)));
            textos << grade.model()->data(grade.model()->index(linha, coluna)).toString();
        }
        return textos;
    }
    static QString footer(grid::GridView& grade)
    {
        QStringList textos;
        for (const QVariant& t : grade.findChild<grid::GridFooter*>()->property("shownTexts").toList())
            textos << t.toMap().value(QStringLiteral("text")).toString();
        return textos.join(QLatin1Char('|'));
    }
    // The screen on the order, its commission page clicked; the steps run there.
    void onCommissionPage(double pedido, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& passos)
    {
        changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                                 clickTab(tela.PageControl1, tela.tabComissao);
                                 passos(tela);
                             },
                             [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
    }
};

TEST_F(CommissionPage, TheTabShowsTheOrdersEntriesAndTheirSignedTotal)
{
    const double pedido = orderWithEntries();
    const QString numero = scalar(QStringLiteral("SELECT NUMERO_PEDIDO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido, 0, 'f', 0)).toString();
    const QString liberacao = scalar(QStringLiteral("SELECT TO_CHAR(DATA_LIBERACAO, 'DD/MM/YYYY') FROM KORVO_FIN.CONTA_CORRENTE_AGENTE"
                                                    " WHERE SEQUENCIAL_PEDIDO = %1 AND ID_ESPECIE_COMISSAO = 1").arg(pedido, 0, 'f', 0)).toString();
    openList();
    onCommissionPage(pedido, [&](TF_DigitacaoPedidoDetalhe& tela) {
        grid::GridView& grade = *tela.grdComissao;
        ASSERT_EQ(grade.model()->rowCount(), 2);
        EXPECT_EQ(row(grade, 0), (QStringList{liberacao,
                                              U("COMISSAO SOBRE FATURAMENTO"), U("C"), U("NF ") + numero, U("TIT ") + numero,
                                              U("12.345,60"), U("2,50"), U("308,64")}));
        EXPECT_EQ(row(grade, 1), (QStringList{U(""), U("ESTORNO POR DEVOLUCAO"), U("D"), U("DEV ") + numero, U(""), U("1.000,00"),
                                              U("2,50"), U("25,00")}));
        EXPECT_EQ(footer(grade), U("283,64")) << "the debit is taken off the credit";
        // The order is invoiced and its screen closed to changes, yet its entries can be browsed.
        clickCell(grade.tree(), 1, grade.model()->modelColumn(grade.columnOfField(QStringLiteral("DOCUMENTO"))));
        EXPECT_EQ(tela.Q_ItemComissao->recNo(), 2);
        expectOnScreen(tela);
        saveScreenshot(tela, QStringLiteral("order_commission_page"));
    });
}

// The page reads the entries again each time its tab is clicked, and the total's sign follows the
// species' operation: a credit adds, a debit or any other operation takes off.
TEST_F(CommissionPage, TheTotalFollowsTheEntriesReadWhenThePageIsShownAgain)
{
    const double pedido = demoOrder(QStringLiteral("NOT EXISTS (SELECT 1 FROM KORVO_FIN.CONTA_CORRENTE_AGENTE C WHERE C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)"
                                                   " AND EXISTS (SELECT 1 FROM KORVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)"));
    exec("INSERT INTO KORVO_FIN.ESPECIE_COMISSAO (ID_ESPECIE_COMISSAO, DESCRICAO, OPERACAO) VALUES (3, 'AJUSTE MANUAL', 'A')");
    struct Caso { const char* nome; int especie; double valor; int linhas; const char* total; };
    const Caso casos[] = {
        {"no entry", 0, 0, 0, "0,00"},
        {"a debit alone", 2, 12.5, 1, "-12,50"},
        {"a credit over it", 1, 40, 2, "27,50"},
        {"another operation counts against", 3, 7.25, 3, "20,25"},
    };
    openList();
    onCommissionPage(pedido, [&](TF_DigitacaoPedidoDetalhe& tela) {
        int id = 900;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            if (c.especie) entry(pedido, ++id, c.especie, c.valor);
            clickTab(tela.PageControl1, tela.Tab_Produto);
            clickTab(tela.PageControl1, tela.tabComissao);
            EXPECT_EQ(tela.grdComissao->model()->rowCount(), c.linhas);
            EXPECT_EQ(footer(*tela.grdComissao), U(c.total));
        }
    });
}

} // namespace
} // namespace kw::testing
