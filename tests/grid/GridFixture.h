/*
 * Builds three orders in memory and a grid that reads them, so a test can change the source and
 * check what the grid shows. The fixture keeps both: the grid gets a plain pointer to the rows,
 * which must therefore outlive it. Expected texts and sums in the tests depend on these exact
 * values.
 */
#pragma once
// A small table of orders shared by the grid tests, and a grid over it.
#include "platform/grid/GridView.h"
#include "platform/grid/TableRowSource.h"

#include "tests/support/ScreenFixture.h"

#include <gtest/gtest.h>

namespace kw::grid::testing {

using data::FieldType;
using kw::testing::ensureApplication;

inline std::unique_ptr<TableRowSource> makeOrders()
{
    auto rows = std::make_unique<TableRowSource>(std::vector<TableField>{
        {"NUMERO", FieldType::Integer}, {"CLIENTE", FieldType::String}, {"VALOR", FieldType::Float},
        {"EMISSAO", FieldType::Date}, {"MARCADO", FieldType::String}});
    // MARCADO holds its marks as the texts "0" and "1". The third order has a null VALOR, which
    // the tests use for blank cells and for sums that skip nulls.
    rows->appendRow({1001, "Frigorífico Sul", 1234.5, QDate(2024, 1, 15), "0"});
    rows->appendRow({1002, "Casa de Carnes", 100.25, QDate(2024, 2, 1), "1"});
    rows->appendRow({1003, "Mercado Norte", QVariant(), QDate(2024, 3, 9), "0"});
    return rows;
}

inline std::vector<GridColumn> orderColumns()
{
    std::vector<GridColumn> cols(5);
    cols[0].fieldName = "NUMERO";
    cols[0].caption = "Pedido";
    cols[0].footer = {SummaryKind::Count, "Total:,0", true};
    cols[1].fieldName = "CLIENTE";
    cols[1].caption = "Cliente";
    cols[1].width = 160;
    cols[2].fieldName = "VALOR";
    cols[2].caption = "Valor";
    cols[2].displayFormat = ",0.00";
    cols[2].footer = {SummaryKind::Sum, ",0.00", true};
    cols[3].fieldName = "EMISSAO";
    cols[3].caption = "Emissão";
    cols[3].displayFormat = "dd/mm/yyyy";
    cols[4].fieldName = "MARCADO";
    cols[4].caption = "Marcado";
    cols[4].checkBox = true;
    cols[4].readOnly = false;
    return cols;
}

// A grid over the orders table, shown offscreen.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs the application object before the first widget is created.
        ensureApplication();
        rows = makeOrders();
        view = std::make_unique<GridView>();
        view->setColumns(orderColumns());
        view->setSource(rows.get());
        view->resize(640, 240);
        view->show();
    }
    void TearDown() override
    {
        // The view goes first because it still points at the rows.
        view.reset();
        rows.reset();
    }
    GridModel& model() { return *view->model(); }
    // The order columns in bands (one band per column, in column order), and the bands.
    void setBandedColumns(std::vector<int> bandOf, std::vector<GridBand> bands)
    {
        auto cols = orderColumns();
        // A band list shorter than the five columns makes at() throw.
        for (std::size_t i = 0; i < cols.size(); ++i)
            cols[i].band = bandOf.at(i);
        view->setColumns(cols);
        view->setBands(std::move(bands));
    }
    QModelIndex cell(int row, const QString& field) const
    {
        // Goes through modelColumn because a shown selection column shifts the model's columns by
        // one.
        return view->model()->index(row, view->model()->modelColumn(view->columnOfField(field)));
    }

    std::unique_ptr<TableRowSource> rows;
    std::unique_ptr<GridView> view;
};

} // namespace kw::grid::testing
