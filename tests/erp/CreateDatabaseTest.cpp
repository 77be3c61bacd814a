// Making a database is whole or nothing: a failure midway leaves no file under the set's names,
// leftovers of an interrupted run do not block the next one, an existing database is kept.
#include "ErpTestSupport.h"

#include "platform/data/DatabaseError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <stdexcept>

namespace {

namespace erp = kw::erp;
using erptest::scalar;

QStringList entriesOf(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(ErpCreateDatabase, AFailureWhileFillingLeavesNothingAndTheNextRunSucceeds)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("erp.db")).toStdString();
    std::string staged;
    EXPECT_THROW(erp::createDatabase(path,
                                     [&](const std::string& stagedMain) {
                                         staged = stagedMain;
                                         // The set being made is a whole database already: it opens.
                                         auto session = erp::ServerSession::open(stagedMain, QStringLiteral("KORVO"));
                                         erptest::run(session->db(), "INSERT INTO KORVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1, 1)");
                                         throw std::runtime_error("stopped midway");
                                     }),
                 std::runtime_error);
    EXPECT_NE(staged, path);
    EXPECT_EQ(entriesOf(dir), QStringList());

    erp::createDemoDatabase(path, erp::testing::templateDemoOptions());
    auto session = erp::ServerSession::open(path, QString::fromLatin1(erp::kDemoAdminUser));
    // The orders asked for and the 5 of the certificates' load lists.
    EXPECT_EQ(scalar(session->db(), "SELECT COUNT(*) FROM KORVO_VEN.PEDIDO").toInt(), erp::testing::templateDemoOptions().orders + 5);
    EXPECT_TRUE(erp::checkLogin(session->db(), QString::fromLatin1(erp::kDemoAdminUser), erp::testing::templateDemoOptions().userPassword));
}

TEST(ErpCreateDatabase, LeftoversOfAnInterruptedRunAreReplaced)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("erp.db")).toStdString();
    // A schema file without its main file, and the staging folder of a process that is gone
    // (pid numbers this high are not handed out).
    QFile stray(QString::fromStdString(erp::schemaFilePath(path, "KORVO_VEN")));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.write("not a database");
    stray.close();
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral(".erp.db.new-2147483646/x")));
    // Another database's staging folder in the same place is not ours to remove.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".other.db.new-2147483646")));

    erp::createDatabase(path);

    auto session = erp::ServerSession::open(path, QStringLiteral("KORVO"));
    EXPECT_EQ(scalar(session->db(), "SELECT COUNT(*) FROM KORVO_VEN.PEDIDO").toInt(), 0);
    QStringList expected{QStringLiteral(".other.db.new-2147483646")};
    for (const std::string& file : erp::databaseFiles(path))
        expected << QString::fromStdString(std::filesystem::path(file).filename().string());
    expected.sort();
    EXPECT_EQ(entriesOf(dir), expected);
}

TEST(ErpCreateDatabase, AnExistingDatabaseIsKept)
{
    erp::testing::TestDatabase db;
    bool filled = false;
    EXPECT_THROW(erp::createDatabase(db.path(), [&](const std::string&) { filled = true; }), kw::data::DatabaseError);
    EXPECT_FALSE(filled);
    auto session = db.open();
    EXPECT_GT(scalar(session->db(), "SELECT COUNT(*) FROM KORVO_VEN.PEDIDO").toInt(), 0);
}

} // namespace
