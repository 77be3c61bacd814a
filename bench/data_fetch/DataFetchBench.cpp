// Opens a 100,000-row query through the dataset layer and through a plain sqlite3 step loop that
// boxes every value into a QVariant, and prints the layer's cost as a ratio of the plain loop.
#include "bench/common/Alternating.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/sqlite/SqliteConnection.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace kw::data;

constexpr int kRows = 100000;
const char* const kSelect = "SELECT ID, NOME, VALOR, DATA_MOVIMENTO, OBS FROM MOVIMENTO";

// The member order matters: path is built from dir, and destruction runs backwards, so db goes
// before the temporary directory holding its file is removed.
struct Fixture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("bench.db"));
    std::unique_ptr<Database> db;

    Fixture()
    {
        // The connector reads the file name from the SERVER NAME parameter, which is filled with
        // the temporary path below before open() is called.
        Database::setConnector([](const Database& d) { return sqlite::SqliteConnection::openFile(d.param(QStringLiteral("SERVER NAME"))); });
        db = std::make_unique<Database>();
        db->setDatabaseName(QStringLiteral("Data_Base"));
        db->setParams({QStringLiteral("SERVER NAME=") + path});
        db->open();
        const char* ddl =
            "CREATE TABLE MOVIMENTO (ID NUMBER, NOME VARCHAR2(40), VALOR NUMBER(15,2), DATA_MOVIMENTO DATE, OBS VARCHAR2(60));"
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 100000) "
            "INSERT INTO MOVIMENTO SELECT I, 'CLIENTE ' || I, I * 1.25, 45000 + (I % 1000) + 0.5, "
            "CASE WHEN I % 3 = 0 THEN NULL ELSE 'OBSERVACAO DO MOVIMENTO ' || I END FROM N;";
        sqlite3_exec(sqlite::nativeHandle(db->connection()), ddl, nullptr, nullptr, nullptr);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void plainStepLoop()
{
    sqlite3* db = nullptr;
    // Same connection mode as the layer's own connections, so the ratio shows the layer's cost.
    sqlite3_open_v2(fixture().path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, kSelect, -1, &stmt, nullptr);
        std::vector<std::vector<QVariant>> rows;
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<QVariant> row;
            row.reserve(static_cast<std::size_t>(columns));
            for (int i = 0; i < columns; ++i) {
                // The type is asked per value, not per column: NUMBER columns have numeric
                // affinity, so row 1's VALOR is the float 1.25 while row 4's 5.0 is stored as the
                // integer 5. Nulls become an invalid QVariant.
                switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_INTEGER: row.emplace_back(static_cast<qlonglong>(sqlite3_column_int64(stmt, i))); break;
                case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(stmt, i)); break;
                case SQLITE_TEXT:
                    // fromUtf8 copies the bytes, which SQLite keeps valid only until the next
                    // step.
                    row.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                                       sqlite3_column_bytes(stmt, i)));
                    break;
                default: row.emplace_back(); break;
                }
            }
            rows.push_back(std::move(row));
        }
        // An unfinalized statement would make sqlite3_close fail as busy and leave the connection
        // open.
        sqlite3_finalize(stmt);
        if (rows.size() != kRows) throw std::runtime_error("wrong row count");
        benchmark::DoNotOptimize(rows.data());
    }
    sqlite3_close(db);
}

// Opens the same SELECT by database name, through the connection the fixture registered, and
// rejects a run whose record count differs from kRows.
void dataSetLayer()
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromLatin1(kSelect));
    q.open();
    if (q.recordCount() != kRows) throw std::runtime_error("wrong row count");
    q.close();
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = bench::roundsOption(argc, argv, 9);
    // Builds the database outside the timed turns; dataSetLayer relies on it without calling
    // fixture() itself.
    fixture();
    // The 1.5 is only printed beside the ratio; missing it does not change the exit code.
    bench::compare("dataset layer / plain loop", rounds, plainStepLoop, dataSetLayer, 1.5);
    return 0;
}
