#pragma once
// A deterministic demo data set for the ERP stand-in: companies, users with rights, customers,
// agents, regions and teams, products, price tables, payment conditions and species, categories,
// orders in every situation with their items, load lists and invoices, the configuration row and
// the sales parameters. The same seed and base date give the same data.
//
// Besides, on fixed dates (June 2025) and keys from 9000001 (load lists, orders, customers, products,
// batches), the load lists of the certificate and transit-guide printers: 9000001 two orders of
// edible products for two consignees with an observation, 9000002 one order of non-edible products,
// 9000003 one order of 20 edible products, 9000004 one order invoiced without products; and three
// rows of the loose-certificate screen's work table over their products.
#include "erp/DatabaseAdmin.h"

#include <QDate>
#include <QString>

#include <cstdint>

struct sqlite3;

KW_NS_BEGIN
namespace erp {

struct DemoOptions {
    std::uint32_t seed = 1;
    int orders = 60;                      // benchmarks ask for 100,000
    QDate baseDate = QDate::currentDate();  // "today" of the data: orders fall in the 30 days before
    QString userPassword = QStringLiteral("demo");  // password of every demo user
    QString rolePassword;                 // password of the role KORVO_USER; empty: none
};

struct DemoSummary {
    int companies = 0;
    int customers = 0;
    int products = 0;
    int orders = 0;
    int items = 0;
    int loadLists = 0;
};

// Demo users: ADMIN (every right, every company) and VENDEDOR (company 1, own regions, may not
// delete; may not insert in the price-release list).
inline constexpr const char* kDemoAdminUser = "ADMIN";
inline constexpr const char* kDemoRestrictedUser = "VENDEDOR";

// Fills a new database (a connection from openConnection) in one transaction.
DemoSummary fillDemoData(sqlite3* db, const DemoOptions& options);
// Creates a database with the demo data, whole or not at all (createDatabase).
DemoSummary createDemoDatabase(const std::string& mainPath, const DemoOptions& options);

} // namespace erp
KW_NS_END
