// The order list on a demo ERP database: creation and show, the search over the marker lines,
// the filter controls, the focused-order button rules and the rows' colours.
#include "tests/orders_list/OrderListFixture.h"

#include "orders/SituacaoPedido.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"

#include <QCheckBox>
#include <QSet>

namespace kw::testing {
namespace {

TEST_F(OrderListTest, OpensEmptyAndSearchListsEverySituation)
{
    TF_DigitacaoPedido& l = showList();
    EXPECT_EQ(l.origem, "CA");
    EXPECT_TRUE(l.MainTable->active());
    EXPECT_TRUE(l.MainTable->isEmpty());
    searchLastMonths(l);
    const QStringList situations = column("SITUACAO_PED");
    ASSERT_FALSE(situations.isEmpty());
    QSet<QString> seen(situations.begin(), situations.end());
    for (const SituacaoPedido& s : SituacoesPedido())
        EXPECT_TRUE(seen.contains(QString::fromUtf8(s.situacao))) << s.situacao;
}

} // namespace
} // namespace kw::testing
