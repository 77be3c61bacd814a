// Makes the demo database with 100,000 orders, and as a baseline inserts the same number of order
// and item rows into two plain tables with raw bindings in one transaction; prints the ratio.
#include "bench/common/Alternating.h"
#include "erp/DemoData.h"
#include "erp/ServerSession.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kOrders = 100000;
constexpr int kItemsPerOrder = 3;  // about what the demo draws on average (1 to 4)

void plainInserts()
{
    {
        // A new directory for each run means each turn fills an empty file; declared first, it is
        // removed only after the database is closed.
        QTemporaryDir dir;
        sqlite3* db = nullptr;
        sqlite3_open_v2(dir.filePath(QStringLiteral("plain.db")).toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        // The BEGIN stays open until the COMMIT after the loops; without it each insert would be
        // its own transaction and the commits would weigh on the baseline.
        sqlite3_exec(db, "CREATE TABLE P (ID NUMBER PRIMARY KEY, N NUMBER, D DATE, S VARCHAR2(1));"
                         "CREATE TABLE I (ID NUMBER PRIMARY KEY, P NUMBER, Q NUMBER, V NUMBER); BEGIN",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* order = nullptr;
        sqlite3_stmt* item = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO P VALUES (?1, ?2, ?3, ?4)", -1, &order, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO I VALUES (?1, ?2, ?3, ?4)", -1, &item, nullptr);
        // Runs on across orders because ID is the primary key: order 1 takes items 1 to 3, order 2
        // items 4 to 6, up to 300,000.
        int itemId = 0;
        for (int o = 1; o <= kOrders; ++o) {
            sqlite3_bind_int(order, 1, o);
            sqlite3_bind_int(order, 2, o);
            sqlite3_bind_double(order, 3, 46000.0 + o % 30);
            sqlite3_bind_text(order, 4, "E", 1, SQLITE_STATIC);
            sqlite3_step(order);
            // A stepped statement must be reset before its parameters can be bound again for the
            // next row.
            sqlite3_reset(order);
            for (int i = 0; i < kItemsPerOrder; ++i) {
                sqlite3_bind_int(item, 1, ++itemId);
                sqlite3_bind_int(item, 2, o);
                sqlite3_bind_double(item, 3, 10.0 * i);
                sqlite3_bind_double(item, 4, 39.9);
                sqlite3_step(item);
                sqlite3_reset(item);
            }
        }
        sqlite3_finalize(order);
        sqlite3_finalize(item);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
}

// The time covers creating the schema, opening the session and removing the files as well as the
// filling. The session is declared after dir, so it is destroyed before the directory.
void demoDatabase()
{
    {
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("erp.db")).toStdString();
        kw::erp::createDatabase(path);
        auto session = kw::erp::ServerSession::open(path, QStringLiteral("KORVO"));
        kw::erp::DemoOptions options;
        options.orders = kOrders;
        // Fixed, so the options are the same whatever day the benchmark runs.
        options.baseDate = QDate(2026, 3, 1);
        benchmark::DoNotOptimize(kw::erp::fillDemoData(session->db(), options));
    }
}


} // namespace

int main(int argc, char** argv)
{
    // With the default 3 rounds and the warm-up, each side builds its database four times; no
    // target is passed, so the ratio line shows none.
    bench::compare("demo database / plain inserts", bench::roundsOption(argc, argv, 3), plainInserts, demoDatabase);
    return 0;
}
