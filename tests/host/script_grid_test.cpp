// The driver reading the data grid as a user reads it: what is drawn under each title with bands
// fixed at both sides and the middle scrolled to its end, the footer's texts under their titles, the
// colours of a cell, and the detail level of an expanded row with its own columns and sums.
#include "tests/host/ScriptRun.h"
#include "tests/support/ScreenFixture.h"

#include "platform/grid/GridView.h"
#include "platform/grid/TableRowSource.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace kw::grid;
using kw::data::FieldType;
using host::testing::runScript;
using host::testing::ScriptRun;

// The caption is read as UTF-8 because titles such as "Situação" carry accents. The band is an
// index into the list given to setBands: 0, 1 and 2 are the left, middle and right bands here,
// while the detail columns pass -1 because their level sets no bands.
GridColumn column(const char* field, const char* caption, int width, int band)
{
    GridColumn c;
    c.fieldName = QString::fromLatin1(field);
    c.caption = QString::fromUtf8(caption);
    c.width = width;
    c.band = band;
    return c;
}

// Orders in a grid 420 px wide: "Pedido" fixed at the left, "Imprime" fixed at the right, the
// middle band (360 px of columns) scrolls; a footer with the count and the sum; items per order.
struct GridWindow {
    QWidget window;
    // Owned by the window through Qt's parent chain, so it is not deleted here.
    GridView* grid;
    // appendRow takes its values in this field order. The columns show SITUACAO before VALOR, so a
    // column finds its data by field name and not by position.
    TableRowSource orders{{{"NUMERO", FieldType::Integer},
                           {"CLIENTE", FieldType::String},
                           {"VALOR", FieldType::Float},
                           {"SITUACAO", FieldType::String},
                           {"IMPRIME", FieldType::String}}};

    GridWindow()
    {
        window.setObjectName("Janela");
        auto* layout = new QVBoxLayout(&window);
        grid = new GridView(&window);
        // The script commands address the grid by this object name.
        grid->setObjectName("Grade");
        layout->addWidget(grid);
        // The fixed columns take 70 + 60 = 130 px of the 420, which leaves at most 290 px for 360
        // px of middle columns. "Valor Total" starts 280 px into that band, so it has to be
        // scrolled into full view.
        std::vector<GridColumn> cols = {column("NUMERO", "Pedido", 70, 0), column("CLIENTE", "Cliente", 200, 1),
                                        column("SITUACAO", "Situação", 80, 1), column("VALOR", "Valor Total", 80, 1),
                                        column("IMPRIME", "Imprime", 60, 2)};
        cols[0].footer = {SummaryKind::Count, ",0", true};
        cols[3].displayFormat = ",0.00";
        // 1234.5 + 100.25 + 40000 = 41334.75, which the footer shows as 41.334,75.
        cols[3].footer = {SummaryKind::Sum, ",0.00", true};
        cols[4].checkBox = true;
        cols[4].readOnly = false;  // ticked by a click on its box
        grid->setColumns(cols);
        grid->setBands({{QString(), true, true, false}, {"Pedido", true, false, false}, {QString(), true, false, true}});
        orders.appendRow({1001, "Frigorífico Sul", 1234.5, "Aprovado", "1"});
        orders.appendRow({1002, "Casa de Carnes", 100.25, "Pendente", "0"});
        orders.appendRow({1003, "Mercado Norte", 40000.0, "Aprovado", "0"});
        // Selection is tested first, so its colours win over the status colour. Row 1 is
        // "Pendente": blue text on white until the script clicks it, then white on dark blue.
        // Detail cells are kept out of the second branch because their records have no SITUACAO
        // field.
        grid->setCustomDrawCell([](const GridCell& cell, GridCellStyle& style) {
            if (cell.selected) {
                style.background = QColor(0x0A, 0x24, 0x6A);
                style.textColor = Qt::white;
            } else if (!cell.detail && cell.record.text("SITUACAO") == "Pendente")
                style.textColor = QColor(0x1E, 0x90, 0xFF);
        });
        GridDetailLevel items;
        items.columns = {column("PRODUTO", "Produto", 60, -1), column("NOME", "Descrição", 150, -1), column("QTDE", "Quantidade", 90, -1)};
        items.columns[2].displayFormat = ",0.000";
        // For order 1002 this adds 12.5 + 1250.125 = 1262.625, shown as 1.262,625.
        items.columns[2].footer = {SummaryKind::Sum, ",0.000", true};
        // Builds a new source on each call and hands its ownership to the caller. Order 1002 alone
        // has items; another order gets a source with the same fields and no rows.
        items.rowsOf = [](const GridRecord& order) {
            auto rows = std::make_unique<TableRowSource>(
                std::vector<TableField>{{"PRODUTO", FieldType::Integer}, {"NOME", FieldType::String}, {"QTDE", FieldType::Float}});
            if (order.value("NUMERO").toInt() == 1002) {
                rows->appendRow({501, "Picanha", 12.5});
                rows->appendRow({502, "Costela", 1250.125});
            }
            return rows;
        };
        grid->setDetailLevel(std::move(items));
        grid->setSource(&orders);
        window.resize(420, 260);
        window.show();
    }
};

class ScriptGridTest : public host::testing::ScriptTest {};

TEST_F(ScriptGridTest, ScrolledToTheEndTheFixedBandsAndTheFooterStayUnderTheirTitles)
{
    GridWindow w;
    // One command per line, with titles that contain a space in quotes. The reading commands print
    // themselves, " = " and the value; wait-for, scroll and click-cell print nothing, so they have
    // no line in the expected text.
    const ScriptRun run = runScript(R"(
wait-for Grade
grid-cell Grade 0 Cliente
scroll Grade right end
grid-cell Grade 2 Pedido
grid-cell Grade 2 "Valor Total"
grid-cell Grade 0 Imprime
grid-cell Grade 1 Imprime
footer Grade Pedido
footer Grade "Valor Total"
footer Grade Imprime
cell-colors Grade 1 Situação
click-cell Grade 1 Situação
cell-colors Grade 1 Situação
click-cell Grade 1 Imprime
grid-cell Grade 1 Imprime
)");
    EXPECT_FALSE(run.failed) << run.report.toStdString();
    EXPECT_EQ(run.printed, "grid-cell Grade 0 Cliente = Frigorífico Sul\n"
                           "grid-cell Grade 2 Pedido = 1003\n"
                           "grid-cell Grade 2 \"Valor Total\" = 40.000,00\n"
                           "grid-cell Grade 0 Imprime = checked\n"
                           "grid-cell Grade 1 Imprime = unchecked\n"
                           "footer Grade Pedido = 3\n"
                           "footer Grade \"Valor Total\" = 41.334,75\n"
                           "footer Grade Imprime = \n"
                           "cell-colors Grade 1 Situação = text #1e90ff background #ffffff\n"
                           "cell-colors Grade 1 Situação = text #ffffff background #0a246a\n"
                           "grid-cell Grade 1 Imprime = checked\n");
    // The clicks moved the current row of the source too, not just the highlight in the grid.
    EXPECT_EQ(w.orders.currentRow(), 1);
}

// Rows count from 0, so row 1 is order 1002, and the Right key expands it. "1/0" is its first item
// and "1/footer" its sum line. After the expansion row 2 is still order 1003: item lines do not
// shift the numbers of the order rows.
TEST_F(ScriptGridTest, AnExpandedRowShowsItsItemsWithTheirOwnTitlesAndSums)
{
    GridWindow w;
    const ScriptRun run = runScript(R"(
focus-row Grade 1
key Grade Right
grid-cell Grade 1/0 Produto
grid-cell Grade 1/1 Descrição
grid-cell Grade 1/1 Quantidade
grid-cell Grade 1/footer Quantidade
scroll Grade right end
grid-cell Grade 1/0 Produto
grid-cell Grade 2 Pedido
)");
    EXPECT_FALSE(run.failed) << run.report.toStdString();
    EXPECT_EQ(run.printed, "grid-cell Grade 1/0 Produto = 501\n"
                           "grid-cell Grade 1/1 Descrição = Costela\n"
                           "grid-cell Grade 1/1 Quantidade = 1.250,125\n"
                           "grid-cell Grade 1/footer Quantidade = 1.262,625\n"
                           "grid-cell Grade 1/0 Produto = 501\n"
                           "grid-cell Grade 2 Pedido = 1003\n");
}

} // namespace
