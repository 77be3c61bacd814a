// The order list's final SQL over a demo database of 100,000 orders (a period of company 1 holding
// 77,923 of them), stepped to its last row through the engine's C API, in turns:
//  - Adapter: the list's design SQL with the period filter, translated from the ERP's dialect and run
//    with the dialect's functions and the ERP's server routines;
//  - Native (the baseline): the same translated text with every dialect function that the engine has
//    built in replaced by it (NVL by COALESCE, DECODE by CASE, TRUNC of a day by a cast); the rest,
//    the server routines among it, stays as it is. Made from the list's own SQL when the benchmark
//    runs, never copied by hand.
// Both must give the same rows (checked once before measuring). Prints adapter / native.
// Options: --print-sql (the translated text), --print-native (the baseline's), --plan (its query plan).
#include "bench/common/Alternating.h"
#include "erp/DemoData.h"
#include "erp/ServerSession.h"
#include "platform/data/sqlite/OracleTranslator.h"
#include "platform/data/sqlite/SqlTokenizer.h"
#include "platform/data/sqlite/SqliteValue.h"
#include "platform/ui/FormClass.h"
#include "platform/ui/FormDesign.h"

#include <QTemporaryDir>
#include <sqlite3.h>
#include <yaml-cpp/yaml.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kw;
using data::sqlite::SqlToken;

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

// The engine's own form of a translated text: NVL, DECODE and one-argument TRUNC calls replaced.
class NativeForm {
public:
    explicit NativeForm(const std::string& sql) : tokens_(data::sqlite::tokenizeSql(sql)) {}

    std::string text() { return span(0, tokens_.size()); }
    int replaced() const { return replaced_; }

private:
    // The text of tokens [from, to), with the calls inside replaced.
    std::string span(size_t from, size_t to)
    {
        std::string out;
        for (size_t i = from; i < to; ++i) {
            const SqlToken& t = tokens_[i];
            const size_t open = data::sqlite::skipTrivia(tokens_, i + 1);
            if (t.kind == data::sqlite::TokenKind::Word && open < to && tokens_[open].isSymbol("(")
                && (t.isWord("NVL") || t.isWord("DECODE") || t.isWord("TRUNC"))) {
                const size_t close = data::sqlite::matchingParen(tokens_, open);
                const std::vector<std::string> args = arguments(open, close);
                if (std::string call = replacement(t, args); !call.empty()) {
                    out += call;
                    ++replaced_;
                    i = close;
                    continue;
                }
            }
            out += t.text;
        }
        return out;
    }

    // The arguments between the parentheses, each rewritten.
    std::vector<std::string> arguments(size_t open, size_t close)
    {
        std::vector<std::string> args;
        size_t start = open + 1;
        int depth = 0;
        for (size_t i = open + 1; i < close; ++i) {
            if (tokens_[i].isSymbol("(")) ++depth;
            else if (tokens_[i].isSymbol(")")) --depth;
            else if (depth == 0 && tokens_[i].isSymbol(",")) {
                args.push_back(span(start, i));
                start = i + 1;
            }
        }
        args.push_back(span(start, close));
        return args;
    }

    static std::string replacement(const SqlToken& name, const std::vector<std::string>& a)
    {
        if (name.isWord("NVL") && a.size() == 2) return "COALESCE(" + a[0] + "," + a[1] + ")";
        if (name.isWord("TRUNC") && a.size() == 1) return "CAST((" + a[0] + ") AS INTEGER)";
        if (name.isWord("DECODE") && a.size() >= 3) {
            // DECODE matches a null search value with a null expression: IS, not =.
            std::string out = "CASE";
            size_t i = 1;
            for (; i + 1 < a.size(); i += 2) out += " WHEN (" + a[0] + ") IS (" + a[i] + ") THEN (" + a[i + 1] + ")";
            if (i < a.size()) out += " ELSE (" + a[i] + ")";
            return out + " END";
        }
        return {};
    }

    std::vector<SqlToken> tokens_;
    int replaced_ = 0;
};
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

// The baseline: the list's own translated text in the engine's built-in functions.
const std::string& nativeSql()
{
    static const std::string sql = [] {
        NativeForm native(fixture().adapter);
        std::string text = native.text();
        std::printf("baseline: %d dialect calls replaced by the engine's own\n", native.replaced());
        return text;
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

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--print-sql") == 0) {
            std::printf("%s\n", fixture().adapter.c_str());
            return 0;
        }
        if (std::strcmp(argv[i], "--print-native") == 0) {
            std::printf("%s\n", nativeSql().c_str());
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
    const int rounds = bench::roundsOption(argc, argv, 5);
    checkSameResults();
    bench::compare("list SQL through the adapter / in the engine's own functions", rounds, [] { stepAll(nativeSql()); },
                   [] { stepAll(fixture().adapter); });
    return 0;
}
