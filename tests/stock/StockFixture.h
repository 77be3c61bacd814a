#pragma once
// The screen fixture (a fresh demo ERP database, the data module bound to its session, scripted
// dialogs) with the stock-query library's shared multi-select search made as its start-up makes
// it, and the stock query screen shown on it as the entry export shows it.
#include "framework/C_PesquisaGlobal5.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "stockquery/C_PesquisaGlobal5Report.h"
#include "stockquery/U_ConsultaEstoqueVendas.h"
#include "tests/support/ScreenFixture.h"

#include <QTreeView>

namespace kw::testing {

class StockTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        recordHandlerErrors();
        F_PesquisaGlobal5 = ui::Form::create<TF_PesquisaGlobal5>();
        F_PesquisaGlobal5Report = ui::Form::create<TF_PesquisaGlobal5Report>();
    }
    void TearDown() override
    {
        screen.reset();
        if (TF_PesquisaGlobal5Report* f = F_PesquisaGlobal5Report) f->free();
        if (TF_PesquisaGlobal5* f = F_PesquisaGlobal5) f->free();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
        ScreenTest::TearDown();
    }

    TF_ConsultaEstoqueVendas& shown()
    {
        screen.reset(ui::Form::create<TF_ConsultaEstoqueVendas>());
        activate(screen.get());
        return *screen;
    }

    // The texts a query's column holds, in row order; the query keeps its current row.
    static QStringList values(data::DataSet& ds, const char* field)
    {
        const int at = ds.recNo();
        QStringList out = columnValues(ds, QString::fromUtf8(field));
        ds.setRecNo(at);
        return out;
    }

    // The listed row of a product view that shows the product code (group rows skipped); -1 when none.
    static QModelIndex productRow(grid::GridView& view, const QString& code)
    {
        const QList<QModelIndex> rows = ListedRows(view);
        const int field = view.source()->fieldIndex(QStringLiteral("CODIGO_PRODUTO"));
        for (const QModelIndex& row : rows)
            if (!view.model()->isGroup(row) && view.source()->value(view.model()->masterRow(row), field).toString() == code)
                return row;
        return {};
    }

    // Clicks the product's row in the view, at a cell of the scrolling part (the fixed band lies
    // over its own columns).
    static void clickProduct(grid::GridView& view, const QString& code)
    {
        const QModelIndex row = productRow(view, code);
        ASSERT_TRUE(row.isValid()) << code.toStdString();
        clickListed(view, row);
    }
    // Clicks a listed row (a group row too) by its index, in the scrolling part.
    static void clickListed(grid::GridView& view, const QModelIndex& row)
    {
        view.tree()->scrollTo(row);
        const QRect cell = view.tree()->visualRect(row.siblingAtColumn(view.model()->modelColumn(view.columnOfField(QStringLiteral("UNIDADE_MEDIDA")))));
        ASSERT_EQ(userinput::click(view.tree()->viewport(), cell.center()), QString());
        userinput::settle();
    }

    // Double-clicks a listed row, which opens or closes a group row.
    static void doubleClickListed(grid::GridView& view, const QModelIndex& row)
    {
        view.tree()->scrollTo(row);
        const QRect cell = view.tree()->visualRect(row.siblingAtColumn(view.model()->modelColumn(view.columnOfField(QStringLiteral("UNIDADE_MEDIDA")))));
        ASSERT_EQ(userinput::doubleClick(view.tree()->viewport(), cell.center()), QString());
        userinput::settle();
    }

    static void screenshot(QWidget& widget, const QString& name) { saveScreenshot(widget, name); }

    ui::FormPtr<TF_ConsultaEstoqueVendas> screen;
};

} // namespace kw::testing
