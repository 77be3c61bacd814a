#pragma once
// A fresh ERP database, a host session on it (user ADMIN, company 1) and the shared data module
// bound to that session, as after DBSync; message boxes go to a scripted dialog service.
#include "tests/shell/TestApplication.h"

#include "erp/testing/TestDatabase.h"
#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/DataModuleLibrary.h"

#include <gtest/gtest.h>

#include <memory>

class ShellDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureTestApplication();
        session = database.open();
        module = std::make_unique<kw::TDataModule_Library>();
        module->Database1->bindHandle(session->handle());
    }

    // Runs a statement on the library's database.
    void exec(const QString& sql)
    {
        kw::data::Query q;
        q.setDatabaseName("Data_Base");
        q.sql().setText(sql);
        q.execSQL();
    }
    // First column of the first row of a query on the library's database.
    QVariant value(const QString& sql)
    {
        kw::data::Query q;
        q.setDatabaseName("Data_Base");
        q.sql().setText(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0)->value();
    }

    kw::erp::testing::TestDatabase database;
    std::unique_ptr<kw::erp::ServerSession> session;
    std::unique_ptr<kw::TDataModule_Library> module;
    kw::ui::ScopedDialogs<kw::ui::ScriptedDialogs> dialogs;
};
