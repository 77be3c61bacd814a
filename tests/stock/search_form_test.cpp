// The multi-select search worked through its keys and clicks: what it offers, what OK returns
// with and without the check column, the active filter, and a query that does not open.
#include "tests/stock/StockFixture.h"

#include <QCheckBox>
#include <QComboBox>

namespace kw::testing {
namespace {

const QString kWarehouses = QStringLiteral("SELECT 0 sel, CODIGO_ALMOXARIFADO \"Código\", NOME \"Descrição\", ATIVO FROM KORVO_MAT.ALMOXARIFADO"
                                           " WHERE CODIGO_EMPRESA = 1 ORDER BY \"Código\"");

class SearchFormTest : public StockTest {
protected:
    TF_PesquisaGlobal5Report& form() { return *F_PesquisaGlobal5Report; }
    std::optional<QStringList> open(const QString& sql, bool multiple, std::function<void()> steps, int resultField = 1)
    {
        form().parametrosPesquisa.Sql = sql;
        form().parametrosPesquisa.utilizaMultiplasSelecao = multiple;
        form().parametrosPesquisa.ResultField = resultField;
        whenModal([this, steps = std::move(steps)] {
            activate(&form());
            steps();
        });
        return form().Open();
    }
};

TEST_F(SearchFormTest, SeveralRowsTickedOrNone)
{
    // Active warehouses 1 and 4 of the first company; none ticked gives an empty list, not nothing.
    auto none = open(kWarehouses, true, [&] { click(form().B_OK); });
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
    EXPECT_TRUE(form().parametrosPesquisa.Sql.isEmpty());

    auto all = open(kWarehouses, true, [&] {
        EXPECT_TRUE(form().pnlMultiplasSelecao->isVisible());
        click(form().b_SelecionarTodos);
        click(form().B_OK);
    });
    ASSERT_TRUE(all);
    EXPECT_EQ(*all, (QStringList{QStringLiteral("1"), QStringLiteral("4")}));

    // The inactive ones with "Inativos" alone; the name column returned with ResultField 2.
    auto inactive = open(kWarehouses, true, [&] {
        click(form().chkInativos);
        click(form().chkAtivos);
    }, 2);
    ASSERT_TRUE(inactive) << "a single row found closes the search with it";
    EXPECT_EQ(*inactive, QStringList{QStringLiteral("CAMARA DESATIVADA 1")});
}

TEST_F(SearchFormTest, TypedSearchAndSingleChoice)
{
    auto cancelled = open(kWarehouses, true, [&] { press(QStringLiteral("Escape")); });
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(form().parametrosPesquisa.Sql.isEmpty());

    // Without the check column the first column is returned; typing narrows the rows, and a single
    // row found closes the search with it.
    const QString withoutCheck = QStringLiteral("SELECT CODIGO_ALMOXARIFADO \"Código\", NOME \"Descrição\", ATIVO FROM KORVO_MAT.ALMOXARIFADO");
    auto picked = open(withoutCheck, false, [&] {
        EXPECT_FALSE(form().pnlMultiplasSelecao->isVisible());
        typeInto(form().Word_Search, QStringLiteral("estocagem"));
        press(QStringLiteral("Return"));
    });
    ASSERT_TRUE(picked);
    EXPECT_EQ(*picked, QStringList{QStringLiteral("4")});
}

TEST_F(SearchFormTest, ActiveFilterAndAQueryThatFails)
{
    // "INATIVO" inside another name still switches the filter on, on the column ATIVO.
    form().parametrosPesquisa.Sql = QStringLiteral("SELECT CODIGO_ALMOXARIFADO, NOME, ATIVO, 0 INATIVO_X FROM KORVO_MAT.ALMOXARIFADO");
    whenModal([&] {
        activate(&form());
        EXPECT_TRUE(form().pnlAtivo->isVisible());
        EXPECT_EQ(form().parametrosPesquisa.nomeCampoAtivo, QStringLiteral("ATIVO"));
        click(form().B_Cancela);
    });
    EXPECT_FALSE(form().Open());

    form().parametrosPesquisa.Sql = QStringLiteral("SELECT NADA FROM TABELA_QUE_NAO_EXISTE");
    form().parametrosPesquisa.utilizaMultiplasSelecao = true;
    EXPECT_FALSE(form().Open());
    EXPECT_FALSE(form().parametrosPesquisa.utilizaMultiplasSelecao) << "reset after the failure";
}

} // namespace
} // namespace kw::testing
