// The grid over many rows. Read the results as ratios within one run:
//  - ModelDisplayText against SourceRead: the cost of the display text over reading the value;
//  - ViewResetAndPaint at 100000 rows against 1000 rows: with 100 times the rows a reset and a paint
//    cost a small multiple (the model reads only the cells the view shows; the tree lays out the
//    row count and the footer sums every row, both cheap per row).
#include "platform/grid/GridView.h"
#include "platform/grid/TableRowSource.h"

#include <QApplication>
#include <QTreeView>

#include <benchmark/benchmark.h>

using namespace kw::grid;
using kw::data::FieldType;

namespace {

std::unique_ptr<TableRowSource> makeRows(int count)
{
    auto rows = std::make_unique<TableRowSource>(std::vector<TableField>{
        {"NUMERO", FieldType::Integer}, {"CLIENTE", FieldType::String}, {"VALOR", FieldType::Float}, {"EMISSAO", FieldType::Date}});
    for (int i = 0; i < count; ++i)
        rows->appendRow({i, QStringLiteral("Cliente %1").arg(i), i * 1.25, QDate(2024, 1, 1).addDays(i % 365)});
    return rows;
}

std::vector<GridColumn> columns()
{
    std::vector<GridColumn> cols(4);
    const char* names[] = {"NUMERO", "CLIENTE", "VALOR", "EMISSAO"};
    for (std::size_t i = 0; i < cols.size(); ++i)
        cols[i].fieldName = names[i];
    cols[2].displayFormat = ",0.00";
    cols[2].footer.kind = SummaryKind::Sum;
    cols[3].displayFormat = "dd/mm/yyyy";
    return cols;
}

constexpr int kReadRows = 10000;

void SourceRead(benchmark::State& state)
{
    auto rows = makeRows(kReadRows);
    for (auto _ : state)
        for (int r = 0; r < kReadRows; ++r)
            for (int f = 0; f < 4; ++f)
                benchmark::DoNotOptimize(rows->value(r, f));
}
BENCHMARK(SourceRead);

void ModelDisplayText(benchmark::State& state)
{
    auto rows = makeRows(kReadRows);
    GridModel model;
    model.setColumns(columns());
    model.setSource(rows.get());
    for (auto _ : state)
        for (int r = 0; r < kReadRows; ++r)
            for (int c = 0; c < 4; ++c)
                benchmark::DoNotOptimize(model.data(model.index(r, c)));
}
BENCHMARK(ModelDisplayText);

void ViewResetAndPaint(benchmark::State& state)
{
    auto rows = makeRows(static_cast<int>(state.range(0)));
    GridView view;
    view.setColumns(columns());
    view.resize(800, 600);
    for (auto _ : state) {
        view.setSource(nullptr);
        view.setSource(rows.get());
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(ViewResetAndPaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
