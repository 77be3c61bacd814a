#pragma once
// The order header's rules on a fresh demo database. What the demo gives them:
//   agents 1..5 (entity codes 901..905), agent a in region (a-1)%4+1, and 60, 61 (9060, 9061), 60
//   in regions 1 and 2, 61 in none; ADMIN works in regions 1..4; sales teams 10 (agents 1, 2, 60,
//   61) and 20 (agent 3), both ADMIN's; agents 1..5 have categories 1
//   (their default) and 2, every customer category 1; category 3 is inactive;
//   price tables 101 "UN", 102 "CA", 103 "CO" (item prices of condition 1 only), 104 blocked, all
//   the agents'; customer c has table 100 + c%3 + 1; conditions "001".."004" for customers of
//   situation 1, only "001" for situation 2 (customers 13, 26, 39).
#include "tests/support/ScreenFixture.h"

#include <QStringList>

namespace kw::testing {

class HeaderRulesTest : public ScreenTest {
protected:
    // The texts of a query's first column, in its order.
    static QStringList firstColumn(const QString& sql)
    {
        auto query = std::make_unique<data::Query>();
        query->setDatabaseName(QStringLiteral("Data_Base"));
        query->sql().setText(sql);
        query->open();
        return columnValues(*query, query->field(0)->fieldName());
    }
};

} // namespace kw::testing
