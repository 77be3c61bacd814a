#pragma once
// The screen fixture (a fresh demo ERP database, the data module bound to its session, scripted
// dialogs) with the order list created on it as the entry export makes it.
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
#include "tests/support/ScreenFixture.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace kw::testing {

class OrderListTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        TelasDoPedido() = TelasPedido();
    }
    void TearDown() override
    {
        list.reset();
        TelasDoPedido() = TelasPedido();
        ScreenTest::TearDown();
    }

    QDate serverToday() { return DataHoraServidor().date(); }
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
    // The list shown and made the active window, as the entry export leaves it for the clerk.
    TF_DigitacaoPedido& shownList()
    {
        TF_DigitacaoPedido& l = showList();
        l.activateWindow();
        EXPECT_TRUE(userinput::waitUntil([&] { return l.isActiveWindow(); }));
        return l;
    }
    // The custom period of the last weeks, picked and typed.
    void customPeriod(TF_DigitacaoPedido& l)
    {
        EXPECT_EQ(userinput::pickComboItem(l.ComboPeriodo, QStringLiteral("Periodo Personalizado"), userinput::PickBy::Keys), "");
        userinput::settle();
        for (auto [edit, days] : {std::pair{l.Data, -40}, {l.DataFinal, 1}})
            EXPECT_EQ(userinput::typeText(edit, serverToday().addDays(days).toString(QStringLiteral("ddMMyyyy"))), "");
    }
    QStringList column(const char* name)
    {
        QStringList values = columnValues(*list->MainTable, name);
        list->MainTable->first();
        return values;
    }

    ui::FormPtr<TF_DigitacaoPedido> list;
};

} // namespace kw::testing
