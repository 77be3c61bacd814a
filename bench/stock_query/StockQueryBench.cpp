// The stock query for sales on demo databases of 1,000 and of 100,000 orders, in turns: the screen
// opened (its show searches once), then the click on "Localizar" until the rows are shown and
// painted. The search's cost follows what it shows, not the number of orders the company has:
// target at most 1.5x. Also printed: the rows each database shows.
#include "bench/common/Alternating.h"
#include "bench/common/BenchDatabase.h"
#include "framework/C_PesquisaGlobal5.h"
#include "host/input/UserInput.h"
#include "platform/data/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "stockquery/C_PesquisaGlobal5Report.h"
#include "stockquery/U_ConsultaEstoqueVendas.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

using namespace kw;

class StockScreens {
public:
    StockScreens()
    {
        F_PesquisaGlobal5 = ui::Form::create<TF_PesquisaGlobal5>();
        F_PesquisaGlobal5Report = ui::Form::create<TF_PesquisaGlobal5Report>();
    }
    ~StockScreens()
    {
        F_PesquisaGlobal5Report->free();
        F_PesquisaGlobal5->free();
    }

    // The screen opened on the session's database; the search's time, and the rows it shows.
    double search(bench::BoundModule& module, int session, int* rows = nullptr)
    {
        module.bind(session);
        ui::FormPtr<TF_ConsultaEstoqueVendas> screen(ui::Form::create<TF_ConsultaEstoqueVendas>());
        screen->showModeless();
        QApplication::processEvents();
        const bench::Stopwatch watch;
        if (const QString refused = userinput::click(screen->B_Localiza); !refused.isEmpty())
            throw std::runtime_error(refused.toStdString());
        QApplication::processEvents();
        screen->grab();  // paints the screen as it is shown
        const double seconds = watch.seconds();
        if (rows) *rows = screen->Q_Consulta->recordCount();
        return seconds;
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = bench::roundsOption(argc, argv, 7);
    ui::ScopedDialogs<ui::ScriptedDialogs> dialogs;
    bench::DemoDatabases databases;
    bench::BoundModule module;
    const int small = module.open(databases.path(1000));
    const int large = module.open(databases.path(100000));
    StockScreens screens;
    int smallRows = 0, largeRows = 0;
    screens.search(module, small, &smallRows);
    screens.search(module, large, &largeRows);
    std::printf("product rows shown: %d at 1,000 orders, %d at 100,000 orders\n", smallRows, largeRows);
    bench::compareTimed("stock query search at 100,000 orders / at 1,000 orders", rounds,
                        [&] { return screens.search(module, small); }, [&] { return screens.search(module, large); }, 1.5);
    return 0;
}
