#pragma once
// A fresh ERP database with the library bound to a session on it (user ADMIN, company 1) as after
// DBSync: the data module's Database1 carries the server name, and a database component that
// connects by itself goes through the ERP's connector.
#include "FrameworkTestSupport.h"

#include "erp/DatabaseConnector.h"
#include "erp/testing/TestDatabase.h"
#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "shell/DataModuleLibrary.h"
#include "shell/LibraryQuery.h"

#include <memory>

namespace kw::framework_testing {

class LibraryDatabaseTest : public ScriptedTest {
protected:
    void SetUp() override
    {
        ScriptedTest::SetUp();
        data::Database::setConnector(erp::databaseConnector());
        session = database.open();
        module = std::make_unique<TDataModule_Library>();
        module->Database1->setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(database.path())});
        module->Database1->bindHandle(session->handle());
    }
    void TearDown() override
    {
        module.reset();
        ScriptedTest::TearDown();
    }

    static void exec(const QString& sql) { executeOnLibraryDatabase(sql); }
    static data::Variant value(const QString& sql)
    {
        auto query = libraryQuery(sql);
        return firstValue(*query);
    }

    erp::testing::TestDatabase database;
    std::unique_ptr<erp::ServerSession> session;
    std::unique_ptr<TDataModule_Library> module;
};

} // namespace kw::framework_testing
