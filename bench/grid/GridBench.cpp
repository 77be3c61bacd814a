// The grid over many rows, two ratios, each pair run in turns:
//  - the model's display text against reading the value from the source: the cost of the text;
//  - a reset and a paint at 100,000 rows against 1,000 rows: with 100 times the rows a small
//    multiple (the model reads only the cells the view shows; the tree lays out the row count and
//    the footer sums every row, both cheap per row).
#include "bench/common/Alternating.h"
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

void sourceRead(const TableRowSource& rows)
{
    for (int r = 0; r < kReadRows; ++r)
        for (int f = 0; f < 4; ++f)
            benchmark::DoNotOptimize(rows.value(r, f));
}

void modelDisplayText(GridModel& model)
{
    for (int r = 0; r < kReadRows; ++r)
        for (int c = 0; c < 4; ++c)
            benchmark::DoNotOptimize(model.data(model.index(r, c)));
}

void viewResetAndPaint(GridView& view, TableRowSource& rows)
{
    view.setSource(nullptr);
    view.setSource(&rows);
    benchmark::DoNotOptimize(view.grab());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = bench::roundsOption(argc, argv, 9);

    auto read = makeRows(kReadRows);
    GridModel model;
    model.setColumns(columns());
    model.setSource(read.get());
    bench::compare("grid display text / source read", rounds, [&] { sourceRead(*read); }, [&] { modelDisplayText(model); });

    auto few = makeRows(1000);
    auto many = makeRows(100000);
    GridView view;
    view.setColumns(columns());
    view.resize(800, 600);
    bench::compare("grid reset and paint at 100,000 rows / at 1,000 rows", rounds, [&] { viewResetAndPaint(view, *few); },
                   [&] { viewResetAndPaint(view, *many); });
    return 0;
}
