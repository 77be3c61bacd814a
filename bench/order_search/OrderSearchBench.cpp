// The order list over a demo database of 100,000 orders (made in a temporary directory, or the one
// named by KW_BENCH_ERP_DB): from the click on "Localizar" to the list shown and scrolled to its last
// row, against the list's final SQL (as the search leaves it, with its parameters) stepped to its last
// row through the engine's C API, every column of every row read. Before the timed runs it prints the
// peak memory of one search against the size of the database files. The final SQL and the list's
// search run in turns.
#include "bench/common/Alternating.h"
#include "erp/DemoData.h"
#include "erp/ServerSession.h"
#include "orders/TelasPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/sqlite/OracleTranslator.h"
#include "platform/data/sqlite/SqliteConnection.h"
#include "platform/grid/GridComponents.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "shell/DataModuleLibrary.h"
#include "shell/U_KORVO.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <stdexcept>
#include <utility>

namespace {

using namespace kw;

constexpr int kOrders = 100000;

struct Setup {
    QTemporaryDir dir;
    std::string path;
    std::unique_ptr<erp::ServerSession> session;
    std::unique_ptr<TDataModule_Library> module;
    std::unique_ptr<TF_DigitacaoPedido> list;

    Setup()
    {
        const QByteArray given = qgetenv("KW_BENCH_ERP_DB");
        if (!given.isEmpty()) {
            path = given.toStdString();
        } else {
            path = dir.filePath(QStringLiteral("erp.db")).toStdString();
            std::fprintf(stderr, "making the demo database with %d orders...\n", kOrders);
            erp::createDatabase(path);
            auto owner = erp::ServerSession::open(path, QStringLiteral("KORVO"));
            erp::DemoOptions options;
            options.orders = kOrders;
            erp::fillDemoData(owner->db(), options);
        }
        session = erp::ServerSession::open(path, QString::fromLatin1(erp::kDemoAdminUser), 1);
        grid::registerGridComponents();
        module = std::make_unique<TDataModule_Library>();
        module->Database1->bindHandle(session->handle());
        TelasDoPedido() = TelasPedido();
        list.reset(ui::Form::create<TF_DigitacaoPedido>());
        list->showModeless();
        // A period that holds every demo order.
        list->ComboPeriodo->setCurrentIndex(6);
        list->Data->setDate(DataHoraServidor().date().addDays(-400));
        list->DataFinal->setDate(DataHoraServidor().date().addDays(1));
        QApplication::processEvents();
    }

    // The click on "Localizar", the list shown with its first rows.
    void search()
    {
        list->B_Localiza->click();
        QApplication::processEvents();
        list->grab();  // paints the list as it is shown
    }

    // The search, then Ctrl+End in the grid, shown.
    int searchAndScrollToTheEnd()
    {
        search();
        QTreeView* view = list->grd_Pedido->tree();
        view->setFocus();
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(view, &end);
        QApplication::processEvents();
        list->grab();  // paints the list as it is shown
        return list->MainTable->recNo();
    }

    qint64 filesSize() const
    {
        const QFileInfo main(QString::fromStdString(path));
        qint64 total = 0;
        for (const QFileInfo& f : main.dir().entryInfoList({main.completeBaseName() + QStringLiteral(".*")}, QDir::Files)) total += f.size();
        return total;
    }
};

Setup& setup()
{
    static Setup s;
    return s;
}

// Peak resident memory (VmHWM) of the process, in bytes.
long long peakMemory()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    return -1;
}

void resetPeakMemory()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The list's final SQL (as the search leaves it, with its parameters) stepped to its last row.
void finalSqlStepped()
{
    Setup& s = setup();
    data::Query& q = *s.list->MainTable;
    const std::string sql = data::sqlite::translateOracle(q.sql().text().toStdString());
    sqlite3* db = s.session->db();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    data::sqlite::StatementBinding binding(stmt);
    q.params().bind(binding);
    const int columns = sqlite3_column_count(stmt);
    std::size_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            if (sqlite3_column_type(stmt, i) == SQLITE_TEXT) bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, i));
            else bytes += static_cast<std::size_t>(sqlite3_column_double(stmt, i) != 0);
        }
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(bytes);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Setup& s = setup();

    resetPeakMemory();
    const int rows = s.searchAndScrollToTheEnd();
    const long long peak = peakMemory();
    const qint64 files = s.filesSize();
    std::printf("orders listed: %d\npeak memory after the search: %.1f MiB; database files: %.1f MiB; ratio %.2fx (target 2x or less)\n",
                rows, peak / 1048576.0, files / 1048576.0, files > 0 ? static_cast<double>(peak) / static_cast<double>(files) : -1.0);
    std::fflush(stdout);

    const int rounds = bench::roundsOption(argc, argv, 5);
    bench::compare("search to the last row / final SQL stepped", rounds, finalSqlStepped, [&s] {
        if (s.searchAndScrollToTheEnd() <= 0) throw std::runtime_error("the list shows no rows");
    }, 1.2);
    bench::compare("search to the list shown / final SQL stepped", rounds, finalSqlStepped, [&s] {
        s.search();
        if (s.list->MainTable->isEmpty()) throw std::runtime_error("the list shows no rows");
    });
    // The first time the item level is needed after a search, the listed orders go into the IN-list.
    bench::compare("search and the first order's items shown / final SQL stepped", rounds, finalSqlStepped, [&s] {
        s.search();
        s.list->grd_Pedido->setExpanded(0, true);
        QApplication::processEvents();
        s.list->grab();
        if (!s.list->grd_Pedido->isExpanded(0)) throw std::runtime_error("the first order did not expand");
    });
    s.list.reset();
    return 0;
}
