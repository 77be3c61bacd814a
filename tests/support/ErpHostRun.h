#pragma once
// erp-host run end to end by a test. The target is made by kw_add_host_test, which defines
// KW_ERP_HOST_PATH, KW_PEDIDOEXT_PATH and KW_ESTOQUEEXT_PATH (the built host and libraries) and
// KW_TEST_OUTPUT_DIR (the test's build folder). The script is written into the test's folder and the
// host runs over a library without a display, on the database file of that folder.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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

// Runs the host without a display over `library` (libpedidoext unless named), on the folder's
// database, with these options only.
inline HostRun runErpHostWithOptions(const QTemporaryDir& dir, const QStringList& options, int timeoutMs, const QString& library)
{
    QProcess host;
    host.start(QStringLiteral(KW_ERP_HOST_PATH), QStringList{"--offscreen", "--db", dir.filePath("erp.db"), "--lib", library} + options);
    EXPECT_TRUE(host.waitForFinished(timeoutMs));
    return {host.exitCode(), host.readAllStandardOutput().toStdString(), host.readAllStandardError().toStdString()};
}

// The host run with the script and the further options.
inline HostRun runErpHost(const QTemporaryDir& dir, const QString& script, const QStringList& extra, int timeoutMs = 60000,
                          const QString& library = QStringLiteral(KW_PEDIDOEXT_PATH))
{
    const QString scriptPath = dir.filePath("script.txt");
    QFile file(scriptPath);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    file.close();
    return runErpHostWithOptions(dir, QStringList{"--script", scriptPath} + extra, timeoutMs, library);
}

// The host run with no script at all: nobody answers what the library asks.
inline HostRun runErpHostWithoutScript(const QTemporaryDir& dir, const QStringList& extra, int timeoutMs = 60000,
                                       const QString& library = QStringLiteral(KW_PEDIDOEXT_PATH))
{
    return runErpHostWithOptions(dir, extra, timeoutMs, library);
}

// The values a run's script printed for a reading line (`grid-cell grd_Pedido 0 "Cliente"`,
// `grid-rows grd_Pedido`), in the order printed.
inline QStringList printedValues(const HostRun& run, const QString& line)
{
    const QRegularExpression printed(QStringLiteral("^") + QRegularExpression::escape(line) + QStringLiteral(" = (.*)$"),
                                     QRegularExpression::MultilineOption);
    QStringList values;
    for (auto it = printed.globalMatch(QString::fromStdString(run.out)); it.hasNext();)
        values << it.next().captured(1);
    return values;
}

// Script lines for a new order whose header just got complete: the order screen opened its first
// item, and the clerk leaves the item screen with Esc.
inline QString leavesTheFirstItem()
{
    return QStringLiteral("wait-for TF_DigitacaoPedidoDetalheProduto\n"
                          "expect-focus TF_DigitacaoPedidoDetalheProduto.Codigo_Produto\n"
                          "key TF_DigitacaoPedidoDetalheProduto.Codigo_Produto Escape\n"
                          "expect-closed TF_DigitacaoPedidoDetalheProduto\n");
}

#ifdef KW_TEST_OUTPUT_DIR
// The path of a picture the run leaves in the test's build folder, the last run's removed first so
// that what is found there afterwards is this run's.
inline QString outputPicture(const QString& fileName)
{
    const QString path = QStringLiteral(KW_TEST_OUTPUT_DIR "/") + fileName;
    QFile::remove(path);
    return path;
}
#endif

} // namespace kw::testing
