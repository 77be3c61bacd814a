// The stock balance for sale, opened from the order list's "Est&oque": per sales team or sales
// region (the company's order-entry filter), on the demo availability of today; printed in the
// preview with its rows.
#include "tests/orders_list/OrderListFixture.h"

#include "framework/C_Preview.h"
#include "orders/U_DigitacaoPedidoConsultaSaldo.h"
#include "platform/report/PageDocument.h"

namespace kw::testing {
namespace {

class StockBalanceTest : public OrderListTest {
protected:
    // One product row of the balance. The defaulted comparison takes the doubles exactly, which
    // fits because the expected figures are whole numbers.
    struct Linha {
        QString produto;
        double alocado;
        double vendidos;
        double saldo;
        bool operator==(const Linha&) const = default;
    };
    // GoogleTest finds this friend through its Linha argument, since Linha is a member of the
    // class, so a failed comparison shows the four values instead of raw bytes.
    friend void PrintTo(const Linha& l, std::ostream* os)
    {
        *os << l.produto.toStdString() << ' ' << l.alocado << ' ' << l.vendidos << ' ' << l.saldo;
    }

    // Searches the list by the field with the text, opens the balance through its button and runs
    // the steps while it is shown; returns its rows as the grid's query holds them.
    std::vector<Linha> abreSaldo(const QString& campo, const QString& pesquisa, const std::function<void(TF_DigitacaoPedidoConsultaSaldo&)>& passos = {})
    {
        TF_DigitacaoPedido& l = showList();
        activate(&l);
        pick(l.ComboCampo, campo);
        typeInto(l.Word_Search, pesquisa);
        std::vector<Linha> linhas;
        bool aberta = false;
        // The steps are registered before the click on B_Pesquisa_Principal, because that click
        // returns only after the modal screen has closed; linhas and aberta are filled in by then.
        whenShownModally([] { return F_DigitacaoPedidoConsultaSaldo.data(); }, [&] {
            TF_DigitacaoPedidoConsultaSaldo* s = F_DigitacaoPedidoConsultaSaldo.data();
            aberta = true;
            // Without an open query the rows stay empty, so a result of zero rows covers both an
            // unopened query and one that found nothing.
            if (data::DataSet* ds = s->DS_ConsultaEstoque->dataSet(); ds && ds->active()) {
                EXPECT_EQ(s->DBGrid1->model()->rowCount(), ds->recordCount());
                for (ds->first(); !ds->eof(); ds->next())
                    linhas.push_back({ds->fieldByName(QStringLiteral("DESCRICAO_PRODUTO"))->asString(), ds->fieldByName(QStringLiteral("ESTOQUE"))->asFloat(),
                                      ds->fieldByName(QStringLiteral("VENDIDOS"))->asFloat(), ds->fieldByName(QStringLiteral("DISPONIVEL"))->asFloat()});
            }
            if (passos)
                passos(*s);
            click(s->B_Sair);
        });
        click(l.B_Pesquisa_Principal);
        // An empty result alone would not show whether the screen had opened at all.
        EXPECT_TRUE(aberta);
        EXPECT_EQ(F_DigitacaoPedidoConsultaSaldo.data(), nullptr);
        return linhas;
    }

    // Builds the product text of a row: 1002 becomes 001002-ALCATRA BOVINA RESFRIADA, with seven
    // characters before the description. The description is read as Latin-1, so keep it to plain
    // ASCII.
    static QString produto(int codigo, const char* descricao)
    {
        return QString::number(codigo).rightJustified(6, QLatin1Char('0')) + QLatin1Char('-') + QString::fromLatin1(descricao);
    }
};

TEST_F(StockBalanceTest, BalanceFollowsTheCompanysFilterAndTheSearchedRegionOrTeam)
{
    // Ordered by description; product 6 (only reallocated to region 1 and team 10) is left out;
    // product 5 sold more than was allocated.
    const std::vector<Linha> primeiros = {{produto(1002, "ALCATRA BOVINA RESFRIADA"), 90, 75, 15},
                                          {produto(1004, "MAMINHA BOVINA RESFRIADA"), 45, 45, 0},
                                          {produto(1003, "CONTRAFILE BOVINO RESFRIADO"), 30, 0, 30},
                                          {produto(1005, "FRALDINHA BOVINA RESFRIADA"), 10, 14, -4},
                                          {produto(1001, "PICANHA BOVINA RESFRIADA"), 60, 20, 40}};
    std::vector<Linha> ordenados = primeiros;
    // mid(7) skips the six digits and the dash, so the order is by description: 1002, 1003, 1005,
    // 1004, 1001. In each row the balance is allocated minus sold, such as 10 - 14 = -4 for
    // product 1005.
    std::sort(ordenados.begin(), ordenados.end(), [](const Linha& a, const Linha& b) { return a.produto.mid(7) < b.produto.mid(7); });
    struct Caso {
        const char* filtro;
        const char* campo;
        const char* pesquisa;
        std::size_t linhas;
    };
    // Team 10 and region 1 give the same five rows, which are compared in full; region 2 is
    // checked by its count alone. The X filter gives no rows even for team 10, which has five
    // under E.
    const Caso casos[] = {
        {"E", "Equipe de Venda", "10", 5},
        {"R", "Região de Venda", "1", 5},
        {"R", "Região de Venda", "2", 6},
        {"E", "Equipe de Venda", "99", 0},
        {"E", "Número Pedido", "1", 0},   // no team searched: team "0"
        {"X", "Equipe de Venda", "10", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.filtro) + " " + c.pesquisa);
        exec(QStringLiteral("UPDATE KORVO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = '%1' WHERE CODIGO_EMPRESA = 1").arg(QString::fromLatin1(c.filtro)));
        const std::vector<Linha> linhas = abreSaldo(QString::fromUtf8(c.campo), QString::fromLatin1(c.pesquisa));
        EXPECT_EQ(linhas.size(), c.linhas);
        if (c.linhas == 5) {
            EXPECT_EQ(linhas, ordenados);
        }
        list.reset();
    }
}

TEST_F(StockBalanceTest, ImprimePreviewsTheBalanceOfTheTeam)
{
    QStringList textos;
    int previews = 0;
    abreSaldo(QStringLiteral("Equipe de Venda"), QStringLiteral("10"), [&](TF_DigitacaoPedidoConsultaSaldo& s) {
        // Registered while the balance is up and before SpeedButton1 is clicked: the preview is a
        // second modal screen on top, and Escape closes it so that abreSaldo can go on to B_Sair.
        whenShownModally([] { return static_cast<QWidget*>(F_Preview); }, [&] {
            ++previews;
            auto* doc = dynamic_cast<const report::PageDocument*>(F_Preview->pages());
            ASSERT_NE(doc, nullptr);
            EXPECT_EQ(doc->pageCount(), 1);
            textos = doc->pageTexts(0);
            saveScreenshot(*F_Preview, QStringLiteral("stock_balance_preview"));
            press(QStringLiteral("Escape"));
        });
        saveScreenshot(s, QStringLiteral("stock_balance_screen"));
        click(s.SpeedButton1);
    });
    EXPECT_EQ(previews, 1);
    // contains on a string list matches whole entries, so -4, the balance of product 1005, has to
    // be printed as a text of its own.
    for (const QString& t : {QStringLiteral("Saldo Estoque"), QStringLiteral("Equipe de Venda:"), QStringLiteral("10 - EQUIPE VAREJO"),
                             QStringLiteral("Saldo para Venda"), produto(1005, "FRALDINHA BOVINA RESFRIADA"), QStringLiteral("-4"),
                             QStringLiteral("Korvo - Sistemas Corporativos - RB"), QStringLiteral("ADMIN"), QStringLiteral("Pag.: 1")})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString();
}

TEST_F(StockBalanceTest, ImprimeDoesNothingForACompanyWithoutRegionOrTeamFilter)
{
    // The same search gives five rows under filter E, so the empty grid below comes from the
    // missing filter and not from the team.
    exec(QStringLiteral("UPDATE KORVO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = NULL WHERE CODIGO_EMPRESA = 1"));
    abreSaldo(QStringLiteral("Equipe de Venda"), QStringLiteral("10"), [&](TF_DigitacaoPedidoConsultaSaldo& s) {
        click(s.SpeedButton1);
        EXPECT_EQ(F_Preview, nullptr);
        EXPECT_EQ(s.DBGrid1->model()->rowCount(), 0);
    });
}

} // namespace
} // namespace kw::testing
