// erp-host end to end: a run against a built library, driven by a script, without a display.
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct HostRun {
    int exitCode;
    std::string out;
    std::string err;
};

HostRun runErpHost(const QTemporaryDir& dir, const QString& script, const QStringList& extra)
{
    const QString scriptPath = dir.filePath("script.txt");
    QFile file(scriptPath);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    file.close();
    QProcess host;
    host.start(QStringLiteral(KW_ERP_HOST_PATH), QStringList{"--offscreen", "--db", dir.filePath("erp.db"), "--lib",
                                                             QStringLiteral(KW_PEDIDOEXT_PATH), "--script", scriptPath} + extra);
    EXPECT_TRUE(host.waitForFinished(60000));
    return {host.exitCode(), host.readAllStandardOutput().toStdString(), host.readAllStandardError().toStdString()};
}

TEST(ErpHost, DBSyncConsumesTheSessionRowsAndLibExitRuns)
{
    QTemporaryDir dir;
    const HostRun run = runErpHost(dir, "expect-sql \"SELECT COUNT(*) FROM KORVO.KORVO_SESSION\" 0\n",
                                   {"--param", "USER NAME=ADMIN", "--param", "LANGUAGE=3"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(QFile::exists(dir.filePath("erp.db")));  // made with demo data on first use
}

TEST(ErpHost, AFailedLineEndsTheRunWithItsReport)
{
    QTemporaryDir dir;
    const HostRun run = runErpHost(dir, "# rows are gone after DBSync\nexpect-sql \"SELECT COUNT(*) FROM KORVO.KORVO_SESSION\" 2\n",
                                   {"--timeout", "0.1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("script line 2: expect-sql \"SELECT COUNT(*) FROM KORVO.KORVO_SESSION\" 2: timed out; found \"0\""),
              std::string::npos)
        << run.err;
}

TEST(ErpHost, AMissingEntryExportIsAnError)
{
    QTemporaryDir dir;
    const HostRun run = runErpHost(dir, "", {"--entry", "Ex_F_Inexistente"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("has no export Ex_F_Inexistente"), std::string::npos) << run.err;
}

} // namespace
