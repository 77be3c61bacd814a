// The erp-db tool end to end: create a demo database, query it, report errors by exit code.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

ToolRun erpDb(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(KW_ERP_DB_EXE), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(ErpDbTool, CreatesQueriesAndReportsErrors)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("erp.db"));
    ASSERT_EQ(erpDb({QStringLiteral("create"), file, QStringLiteral("--demo"), QStringLiteral("--orders"), QStringLiteral("12"),
                     QStringLiteral("--date"), QStringLiteral("2026-03-01")}).exitCode, 0);

    const ToolRun list = erpDb({QStringLiteral("sql"), file,
                                QStringLiteral("SELECT /*PRG# 0263*/ NUMERO_PEDIDO, CODIGO_EMPRESA, DATA, SITUACAO FROM KORVO_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO")});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    const QStringList lines = list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], QStringLiteral("NUMERO_PEDIDO\tCODIGO_EMPRESA\tDATA\tSITUACAO"));
    EXPECT_TRUE(lines[1].contains(QRegularExpression(QStringLiteral("^1\t1\t\\d\\d/\\d\\d/2026\tE$")))) << lines[1].toStdString();

    const ToolRun update = erpDb({QStringLiteral("sql"), file, QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET IMPRESSO = 1 WHERE SITUACAO = 'C'"),
                                  QStringLiteral("--user"), QStringLiteral("ADMIN")});
    EXPECT_EQ(update.exitCode, 0);
    EXPECT_TRUE(update.out.endsWith(QStringLiteral(" row(s)\n"))) << update.out.toStdString();

    const ToolRun bad = erpDb({QStringLiteral("sql"), file, QStringLiteral("SELECT NAO_EXISTE FROM KORVO_VEN.PEDIDO")});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("NAO_EXISTE"))) << bad.err.toStdString();
    EXPECT_TRUE(bad.out.isEmpty());

    EXPECT_EQ(erpDb({QStringLiteral("set-clock"), file, QStringLiteral("2")}).exitCode, 0);
    const ToolRun offset = erpDb({QStringLiteral("sql"), file, QStringLiteral("SELECT VALUE FROM KW_SETTINGS WHERE KEY = 'CLOCK_OFFSET_DAYS'")});
    EXPECT_EQ(offset.out, QStringLiteral("VALUE\n2\n"));

    EXPECT_NE(erpDb({QStringLiteral("create"), file}).exitCode, 0);  // exists already
    EXPECT_EQ(erpDb({QStringLiteral("bogus")}).exitCode, 2);
}

} // namespace
