// The order list's final SQL over a demo database of 100,000 orders (a period of company 1 holding
// 77,923 of them), stepped to its last row through the engine's C API:
//  - Adapter: the list's design SQL with the period filter, translated from the ERP's dialect and run
//    with the dialect's functions and the ERP's server routines;
//  - Native: the same query written by hand for SQLite's own functions (the baseline).
// Both must give the same rows (checked once before measuring). Prints adapter / native.
// Options besides Google Benchmark's: --print-sql (the translated text), --plan (its query plan).
#include "bench/common/RatioReporter.h"
#include "erp/DemoData.h"
#include "erp/ServerSession.h"
#include "platform/data/sqlite/OracleTranslator.h"
#include "platform/data/sqlite/SqliteValue.h"
#include "platform/ui/FormClass.h"
#include "platform/ui/FormDesign.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <yaml-cpp/yaml.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace kw;

constexpr int kOrders = 100000;
constexpr int kCompany = 1;

// The list's SQL as the search sends it for a period (no other filter, every situation).
std::string adapterSql()
{
    // The designs come with their form classes (built into the code, not read from files).
    ui::registerFormClasses(ui::builtFormClasses());
    const auto design = ui::loadFormDesign(QStringLiteral("TF_DigitacaoPedido"));
    for (const auto& dataset : design->root["datasets"]) {
        if (dataset["name"].as<std::string>() != "MainTable") continue;
        std::string sql = dataset["sql"].as<std::string>();
        const std::string marker = "/*FILTRO_DATA*/";
        const std::string period = " AND  DECODE(:TIPO_DATA, 0, TRUNC(PEDIDO.DATA_EMISSAO), TRUNC(PEDIDO.DATA_FATURAMENTO)) "
                                   "BETWEEN TRUNC(:DATA) AND TRUNC(:DATA_FINAL)";
        for (size_t at = sql.find(marker); at != std::string::npos; at = sql.find(marker, at + period.size()))
            sql.replace(at, marker.size(), period);
        return data::sqlite::translateOracle(sql);
    }
    throw std::runtime_error("the order list has no MainTable");
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<erp::ServerSession> session;
    std::string adapter = adapterSql();
    double firstDay = 0, lastDay = 0;

    Fixture()
    {
        const std::string path = dir.filePath(QStringLiteral("erp.db")).toStdString();
        erp::createDatabase(path);
        {
            auto owner = erp::ServerSession::open(path, QStringLiteral("KORVO"));
            erp::DemoOptions options;
            options.orders = kOrders;
            options.baseDate = QDate(2026, 3, 1);
            erp::fillDemoData(owner->db(), options);
        }
        session = erp::ServerSession::open(path, QString::fromLatin1(erp::kDemoAdminUser), kCompany);
        lastDay = data::dayNumberFromDateTime(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        firstDay = lastDay - 40;
    }

    sqlite3_stmt* prepare(const std::string& sql) const
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(session->db(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(session->db()));
        const auto bind = [&](const char* name, const data::Variant& v) {
            if (const int i = sqlite3_bind_parameter_index(stmt, name)) data::sqlite::bindVariant(stmt, i, v);
        };
        bind(":CODIGO_EMPRESA", kCompany);
        bind(":SOMENTE_AGUARDANDO_LIBERACAO", 0);
        bind(":CONSULTA", 0);
        bind(":REGIAO_VENDA", 0);
        bind(":CODIGO_EQUIPE_VENDA", 0);
        bind(":TIPO_DATA", 0);
        bind(":DATA", firstDay);
        bind(":DATA_FINAL", lastDay);
        return stmt;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The hand-written query (ListSqlNative.sql beside this file).
const std::string& nativeSql()
{
    static const std::string sql = [] {
        QFile file(QStringLiteral(KW_LIST_SQL_NATIVE));
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + file.fileName().toStdString());
        return file.readAll().toStdString();
    }();
    return sql;
}

// Steps the statement to its last row, touching every column as a reader of the row would.
long long stepAll(const std::string& sql)
{
    sqlite3_stmt* stmt = fixture().prepare(sql);
    long long rows = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) benchmark::DoNotOptimize(sqlite3_column_type(stmt, c));
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

// Both queries give the same rows and values (numbers to the last digit, texts byte for byte).
void checkSameResults()
{
    sqlite3_stmt* a = fixture().prepare(fixture().adapter);
    sqlite3_stmt* n = fixture().prepare(nativeSql());
    if (sqlite3_column_count(a) != sqlite3_column_count(n))
        throw std::runtime_error("column counts differ: " + std::to_string(sqlite3_column_count(a)) + " / "
                                 + std::to_string(sqlite3_column_count(n)));
    long long row = 0;
    int mismatches = 0;
    for (;; ++row) {
        const int ra = sqlite3_step(a), rn = sqlite3_step(n);
        if (ra != rn) throw std::runtime_error("row counts differ at row " + std::to_string(row));
        if (ra != SQLITE_ROW) break;
        for (int c = 0; c < sqlite3_column_count(a); ++c) {
            const data::Variant va = data::sqlite::variantFromColumn(a, c), vn = data::sqlite::variantFromColumn(n, c);
            const bool same = va.isNull() == vn.isNull() && (va.isNull() || va.toString() == vn.toString());
            if (!same && ++mismatches <= 10)
                std::fprintf(stderr, "row %lld column %s: adapter '%s', native '%s'\n", row, sqlite3_column_name(a, c),
                             qPrintable(va.toString()), qPrintable(vn.toString()));
        }
    }
    sqlite3_finalize(a);
    sqlite3_finalize(n);
    if (mismatches) throw std::runtime_error(std::to_string(mismatches) + " values differ");
    std::printf("%lld rows, same values from both queries\n", row);
}

void Native(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(stepAll(nativeSql()));
}

void Adapter(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(stepAll(fixture().adapter));
}

BENCHMARK(Native)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(Adapter)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--print-sql") == 0) {
            std::printf("%s\n", fixture().adapter.c_str());
            return 0;
        }
        if (std::strcmp(argv[i], "--plan") == 0) {
            sqlite3_stmt* stmt = fixture().prepare("EXPLAIN QUERY PLAN " + fixture().adapter);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                std::printf("%d %d %s\n", sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1),
                            reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
            sqlite3_finalize(stmt);
            return 0;
        }
    }
    checkSameResults();
    return bench::runWithRatio(argc, argv, "Native", "Adapter", "list SQL through the adapter / native SQLite");
}
