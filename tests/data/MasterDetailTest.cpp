/*
 * Links a detail query on ITEM to a master query on PEDIDO through a DataSource, and checks that
 * the detail reopens as the master moves. The detail's parameter has the name of a master column
 * and is filled from the master's current row.
 */
#include "DataFixture.h"

#include "platform/data/DataSource.h"

namespace kwtest {
namespace {

class MasterDetail : public DataFixture {};

TEST_F(MasterDetail, DetailFollowsTheMastersCurrentRow)
{
    auto master = query(QStringLiteral("SELECT * FROM PEDIDO ORDER BY SEQUENCIAL_PEDIDO"));
    DataSource masterSource(master.get());
    auto detail = query(QStringLiteral("SELECT * FROM ITEM WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido ORDER BY SEQUENCIAL_ITEM"));
    detail->setMasterSource(&masterSource);
    int opens = 0;
    // Counts how often the detail is opened: once by open() below and once for each of the two
    // master moves. Walking its rows in products() adds nothing.
    detail->AfterOpen = [&](DataSet&) { ++opens; };
    master->open();
    detail->open();
    const auto products = [&] {
        QStringList out;
        for (detail->first(); !detail->eof(); detail->next()) out << detail->fieldByName(QStringLiteral("PRODUTO"))->asString();
        return out;
    };
    EXPECT_EQ(products(), (QStringList{"COSTELA", "PICANHA"}));
    master->next();
    EXPECT_EQ(products(), (QStringList{"ALCATRA"}));
    master->next();
    EXPECT_TRUE(detail->isEmpty());
    EXPECT_EQ(opens, 3);

    master->first();
    detail->setMasterSource(nullptr);  // unlinked: the detail stays where it was
    // The master is now on its second order, while the detail still holds the first order's items.
    master->next();
    EXPECT_EQ(products(), (QStringList{"COSTELA", "PICANHA"}));
    detail->setMasterSource(&masterSource);  // relinked: it follows again at once
    EXPECT_EQ(products(), (QStringList{"ALCATRA"}));
}

} // namespace
} // namespace kwtest
