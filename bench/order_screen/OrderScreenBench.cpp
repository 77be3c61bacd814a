// The order screen opened from the order list over a demo database of 100,000 orders: from the
// click on "Altera" to the screen shown and painted, against the statements that opening ran (as the
// dataset layer bound them, read from the statement log) run again through the engine's C API, every
// row stepped and every column read, in a savepoint rolled back. Target: at most 1.3x. Also printed:
// every statement the opening runs more than once (each should run once).
#include "bench/common/Alternating.h"
#include "bench/common/BenchDatabase.h"
#include "host/input/UserInput.h"
#include "orders/TelasPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/data/Query.h"
#include "platform/data/sqlite/StatementLog.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/U_KORVO.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kw;

constexpr int kOrders = 100000;

void clickOn(QWidget* widget)
{
    if (const QString refused = userinput::click(widget); !refused.isEmpty()) throw std::runtime_error(refused.toStdString());
}

class OrderScreen {
public:
    explicit OrderScreen(bench::BoundModule& module) : module_(module)
    {
        TelasDoPedido() = TelasPedido();
        RegistraTelaPedido();
        list_.reset(ui::Form::create<TF_DigitacaoPedido>());
        list_->showModeless();
        list_->ComboPeriodo->setCurrentIndex(6);
        list_->Data->setDate(DataHoraServidor().date().addDays(-40));
        list_->DataFinal->setDate(DataHoraServidor().date().addDays(1));
        clickOn(list_->B_Localiza);
        QApplication::processEvents();
        if (list_->MainTable->isEmpty()) throw std::runtime_error("the list shows no orders");
    }
    ~OrderScreen() { list_.reset(); }

    // Opens the focused order's screen with a click on "Altera", and closes it once it is shown; the
    // seconds to the screen shown. The statements the opening ran are kept (statements()).
    double open()
    {
        statements_.clear();
        const auto previous = data::sqlite::setStatementLog([this](sqlite3_stmt* stmt, data::sqlite::StatementSource source) {
            if (source != data::sqlite::StatementSource::Layer) return;
            char* expanded = sqlite3_expanded_sql(stmt);
            statements_.emplace_back(expanded ? expanded : sqlite3_sql(stmt));
            sqlite3_free(expanded);
        });
        double seconds = -1;
        bench::Stopwatch watch;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            TF_DigitacaoPedidoDetalhe* screen = F_DigitacaoPedidoDetalhe;
            if (!screen || !screen->isModal() || !screen->windowHandle() || !screen->windowHandle()->isExposed()) return;
            poll.stop();
            screen->grab();  // painted as it is shown
            seconds = watch.seconds();
            data::sqlite::setStatementLog({});
            clickOn(screen->B_Sair);
        });
        poll.start();
        watch = bench::Stopwatch();
        clickOn(list_->B_Altera);
        poll.stop();
        data::sqlite::setStatementLog(previous);
        if (seconds < 0) throw std::runtime_error("the order screen did not open");
        return seconds;
    }

    const std::vector<std::string>& statements() const { return statements_; }

private:
    bench::BoundModule& module_;
    ui::FormPtr<TF_DigitacaoPedido> list_;
    std::vector<std::string> statements_;
};

// Runs the statements on the connection, every row stepped and every column read, in a savepoint
// rolled back at the end.
void runAgain(sqlite3* db, const std::vector<std::string>& statements)
{
    sqlite3_exec(db, "SAVEPOINT bench_again", nullptr, nullptr, nullptr);
    for (const std::string& sql : statements) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c) benchmark::DoNotOptimize(sqlite3_column_type(stmt, c));
        sqlite3_finalize(stmt);
    }
    sqlite3_exec(db, "ROLLBACK TO bench_again; RELEASE bench_again", nullptr, nullptr, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = bench::roundsOption(argc, argv, 9);
    ui::ScopedDialogs<ui::ScriptedDialogs> dialogs;
    bench::DemoDatabases databases;
    bench::BoundModule module;
    module.bind(module.open(databases.path(kOrders)));
    OrderScreen screen(module);

    screen.open();
    std::map<std::string, int> runs;
    for (const std::string& sql : screen.statements()) ++runs[sql];
    int repeated = 0;
    for (const auto& [sql, count] : runs)
        if (count > 1) {
            ++repeated;
            std::printf("run %d times: %.160s\n", count, sql.c_str());
        }
    std::printf("the opening runs %zu statements, %d of them more than once (target: each once)\n", screen.statements().size(), repeated);

    sqlite3* db = module.session(0).db();
    std::vector<std::string> ran = screen.statements();
    bench::compareTimed(
        "order screen opening / the SQL it runs", rounds, [&] { return bench::timeOnce([&] { runAgain(db, ran); }); },
        [&] {
            const double seconds = screen.open();
            ran = screen.statements();
            return seconds;
        },
        1.3);
    return 0;
}
