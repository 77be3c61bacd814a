#pragma once
// erp-host run end to end by a test: the target defines KW_ERP_HOST_PATH and KW_PEDIDOEXT_PATH
// (the built host and library). The script is written into the test's folder and the host runs
// over libpedidoext without a display, on the database file of that folder.
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace kw::testing {

struct HostRun {
    int exitCode;
    std::string out;
    std::string err;
};

inline HostRun runErpHost(const QTemporaryDir& dir, const QString& script, const QStringList& extra, int timeoutMs = 60000)
{
    const QString scriptPath = dir.filePath("script.txt");
    QFile file(scriptPath);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    file.close();
    QProcess host;
    host.start(QStringLiteral(KW_ERP_HOST_PATH), QStringList{"--offscreen", "--db", dir.filePath("erp.db"), "--lib",
                                                             QStringLiteral(KW_PEDIDOEXT_PATH), "--script", scriptPath} + extra);
    EXPECT_TRUE(host.waitForFinished(timeoutMs));
    return {host.exitCode(), host.readAllStandardOutput().toStdString(), host.readAllStandardError().toStdString()};
}

} // namespace kw::testing
