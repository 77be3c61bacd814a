#pragma once
// A fresh demo ERP database, the shared data module bound to its session, the scripted dialog
// service and the order list created on it (as the entry export makes it).
#include "erp/ServerSession.h"
#include "erp/testing/TestDatabase.h"
#include "orders/PesquisaPedido.h"
#include "orders/TelasPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/data/Query.h"
#include "platform/grid/GridComponents.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/DataModuleLibrary.h"
#include "shell/U_KORVO.h"
#include "tests/support/ColumnValues.h"
#include "tests/ui/UiTestSupport.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace kw::testing {

class OrderListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::testing::ensureApplication();
        grid::registerGridComponents();
        session = database.open();
        module = std::make_unique<TDataModule_Library>();
        module->Database1->bindHandle(session->handle());
        TelasDoPedido() = TelasPedido();
    }
    void TearDown() override
    {
        list.reset();
        TelasDoPedido() = TelasPedido();
        EXPECT_EQ(dialogs->unusedScript().toStdString(), "");
    }

    void exec(const QString& sql)
    {
        data::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.sql().setText(sql);
        q.execSQL();
    }
    QDate serverToday() { return DataHoraServidor().date(); }
    // The first column of the first row.
    static data::Variant scalar(const QString& sql)
    {
        data::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.sql().setText(sql);
        q.open();
        return q.field(0)->value();
    }
    TF_DigitacaoPedido& showList()
    {
        list.reset(ui::Form::create<TF_DigitacaoPedido>());
        list->showModeless();
        return *list;
    }
    // Searches the whole demo period (the demo orders lie in the last 30 days).
    void searchLastMonths(TF_DigitacaoPedido& l)
    {
        l.ComboPeriodo->setCurrentIndex(6);
        l.Data->setDate(serverToday().addDays(-40));
        l.DataFinal->setDate(serverToday().addDays(1));
        l.B_LocalizaClick();
    }
    QStringList column(const char* name)
    {
        QStringList values = columnValues(*list->MainTable, name);
        list->MainTable->first();
        return values;
    }

    erp::testing::TestDatabase database;
    std::unique_ptr<erp::ServerSession> session;
    std::unique_ptr<TDataModule_Library> module;
    ui::ScopedDialogs<ui::ScriptedDialogs> dialogs{[](const QString& d) { ADD_FAILURE() << d.toStdString(); }};
    std::unique_ptr<TF_DigitacaoPedido> list;
};

} // namespace kw::testing
