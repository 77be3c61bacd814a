// The erp-db tool end to end: create a demo database, query it, report errors by exit code; a run
// killed midway leaves nothing behind; passwords come from the environment or standard input.
#include "erp/DemoData.h"
#include "erp/PasswordHash.h"
#include "erp/ServerSession.h"
#include "platform/data/Variant.h"
#include "platform/data/sqlite/ServerCatalog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <filesystem>

namespace {

namespace erp = kw::erp;

struct ToolRun {
    // Holds -1 when the process did not end normally, which keeps a crash apart from the codes 0
    // and 2 that the tests expect.
    int exitCode;
    QString out;
    QString err;
};

// Runs the tool once and waits for its end. By default it inherits the environment of the test
// process and finds its standard input empty.
ToolRun erpDb(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
              const QByteArray& input = {})
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KW_ERP_DB_EXE), args);
    // QProcess buffers the input until the process can take it, so writing directly after start()
    // is fine.
    p.write(input);
    // Gives the tool an end of input once the buffered bytes are written; a run that reads its
    // standard input would otherwise wait for more.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(ErpDbTool, CreatesQueriesAndReportsErrors)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("erp.db"));
    // The fixed date puts the requested orders into a known year, which the pattern for the first
    // row relies on.
    ASSERT_EQ(erpDb({QStringLiteral("create"), file, QStringLiteral("--demo"), QStringLiteral("--orders"), QStringLiteral("12"),
                     QStringLiteral("--date"), QStringLiteral("2026-03-01")}).exitCode, 0);

    const ToolRun list = erpDb({QStringLiteral("sql"), file,
                                QStringLiteral("SELECT /*PRG# 0263*/ NUMERO_PEDIDO, CODIGO_EMPRESA, DATA, SITUACAO FROM KORVO_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO")});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    // The output ends with a line break, and skipping empty parts drops the empty piece after it,
    // so the count is the heading plus the rows.
    const QStringList lines = list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The 12 orders asked for, then the 5 of the certificates' load lists (June 2025).
    ASSERT_EQ(lines.size(), 1 + 12 + 5);
    EXPECT_EQ(lines[0], QStringLiteral("NUMERO_PEDIDO\tCODIGO_EMPRESA\tDATA\tSITUACAO"));
    // The day and month are left open because they are not fixed by the arguments; number,
    // company, year and situation are.
    EXPECT_TRUE(lines[1].contains(QRegularExpression(QStringLiteral("^1\t1\t\\d\\d/\\d\\d/2026\tE$")))) << lines[1].toStdString();
    // Index 0 is the heading and 1 to 12 are the requested orders, so 13 is the first order of the
    // load lists.
    EXPECT_EQ(lines[13], QStringLiteral("9000001\t1\t05/06/2025\tF"));
    EXPECT_EQ(erpDb({QStringLiteral("sql"), file,
                     QStringLiteral("SELECT COUNT(*) N FROM KORVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO BETWEEN 9000001 AND 9000004")}).out,
              QStringLiteral("N\n4\n"));

    // A statement without a result set reports a row count instead of a table. The number itself
    // depends on the demo data, so just the ending is compared.
    const ToolRun update = erpDb({QStringLiteral("sql"), file, QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET IMPRESSO = 1 WHERE SITUACAO = 'C'"),
                                  QStringLiteral("--user"), QStringLiteral("ADMIN")});
    EXPECT_EQ(update.exitCode, 0);
    EXPECT_TRUE(update.out.endsWith(QStringLiteral(" row(s)\n"))) << update.out.toStdString();

    // On failure the database's message, with the unknown column in it, goes to standard error and
    // standard output stays empty, so a caller can't mistake it for a result.
    const ToolRun bad = erpDb({QStringLiteral("sql"), file, QStringLiteral("SELECT NAO_EXISTE FROM KORVO_VEN.PEDIDO")});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("NAO_EXISTE"))) << bad.err.toStdString();
    EXPECT_TRUE(bad.out.isEmpty());

    // The offset is kept as a setting inside the database, so the next run of the tool, a separate
    // process, still finds it.
    EXPECT_EQ(erpDb({QStringLiteral("set-clock"), file, QStringLiteral("2")}).exitCode, 0);
    const ToolRun offset = erpDb({QStringLiteral("sql"), file, QStringLiteral("SELECT VALUE FROM KW_SETTINGS WHERE KEY = 'CLOCK_OFFSET_DAYS'")});
    EXPECT_EQ(offset.out, QStringLiteral("VALUE\n2\n"));

    EXPECT_NE(erpDb({QStringLiteral("create"), file}).exitCode, 0);  // exists already
    // Code 2 marks wrong usage, as for the refused password options further down.
    EXPECT_EQ(erpDb({QStringLiteral("bogus")}).exitCode, 2);
}

TEST(ErpDbTool, ARunKilledMidwayLeavesNothingAndTheNextOneSucceeds)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("erp.db"));
    QProcess p;
    // So many orders keep the tool busy long enough to be stopped while it is still filling the
    // tables.
    p.start(QStringLiteral(KW_ERP_DB_EXE), {QStringLiteral("create"), file, QStringLiteral("--demo"), QStringLiteral("--orders"), QStringLiteral("500000")});
    ASSERT_TRUE(p.waitForStarted());
    // Killed once its files are being made: the staging folder holds a main file.
    const QString staged = dir.filePath(QStringLiteral(".erp.db.new-%1/erp.db").arg(p.processId()));
    // Polls until the staged main file appears, the tool ends by itself or 60 seconds pass. The
    // staging folder carries the process id, so its name is known only after the start.
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(staged) && p.state() == QProcess::Running && waited.elapsed() < 60000) QThread::msleep(2);
    // Tells the wanted end of the loop from the other two, where killing the process would prove
    // nothing.
    ASSERT_TRUE(QFile::exists(staged));
    p.kill();
    p.waitForFinished();
    // A normal exit here would mean that the tool had finished before the kill reached it.
    ASSERT_EQ(p.exitStatus(), QProcess::CrashExit);
    // The data is built under the staging name, so the final name must not exist yet.
    EXPECT_FALSE(QFile::exists(file));

    const ToolRun again = erpDb({QStringLiteral("create"), file, QStringLiteral("--demo"), QStringLiteral("--orders"), QStringLiteral("3")});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    // The killed run's staging folder went with it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).filter(QStringLiteral(".new-")), QStringList());
    // The 3 orders asked for and the 5 of the certificates' load lists.
    EXPECT_EQ(erpDb({QStringLiteral("sql"), file, QStringLiteral("SELECT COUNT(*) N FROM KORVO_VEN.PEDIDO")}).out, QStringLiteral("N\n8\n"));
}

// The role password as stored (salted hash) matches the given one; an empty one stores none.
bool rolePasswordIs(sqlite3* db, const QString& password)
{
    // Bound as the single parameter ?1 through a span over this one variable, which therefore has
    // to outlive the query.
    const kw::data::Variant key = erp::rolePasswordKey(QStringLiteral("KORVO_USER"));
    const kw::data::Variant stored =
        kw::data::sqlite::ServerContext(db).queryValue("SELECT VALUE FROM main.KW_SETTINGS WHERE KEY = ?1", std::span(&key, 1));
    // No stored value matches only the expectation of no password.
    if (kw::data::isNull(stored)) return password.isEmpty();
    // The stored text must split at the colon into exactly two parts, which go to verifyPassword
    // in their stored order; with any other shape the answer is false.
    const QStringList parts = stored.toString().split(QLatin1Char(':'));
    return parts.size() == 2 && erp::verifyPassword(password, parts[0], parts[1]);
}

TEST(ErpDbTool, PasswordsComeFromTheEnvironmentOrStandardInputNeverTheCommandLine)
{
    struct Case {
        const char* name;
        QStringList extraArgs;
        QStringList environment;  // NAME=value
        // The bytes given to the tool's standard input, line breaks included.
        QByteArray input;
        QString userPassword;
        QString rolePassword;
    };
    // The second case packs in several rules: standard input wins over the environment variable,
    // the first line is the user's password with its inner space kept, the second is the role's,
    // and neither "\r\n" nor "\n" ends up in a password.
    const Case cases[] = {
        {"environment", {}, {QStringLiteral("ERP_DB_PASSWORD=segredo"), QStringLiteral("ERP_DB_ROLE_PASSWORD=papel")}, {},
         QStringLiteral("segredo"), QStringLiteral("papel")},
        {"standard input", {QStringLiteral("--passwords-stdin")}, {QStringLiteral("ERP_DB_PASSWORD=ignorado")}, "um dois\r\ntres\n",
         QStringLiteral("um dois"), QStringLiteral("tres")},
        {"standard input without a role line", {QStringLiteral("--passwords-stdin")}, {}, "so\n", QStringLiteral("so"), QString()},
        {"neither: the demo default, no role password", {}, {}, {}, QStringLiteral("demo"), QString()},
    };
    for (const Case& c : cases) {
        // Adds the name of the case to every failure inside the loop body.
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("erp.db"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The variables may be set where the tests run; left in place they would reach the cases
        // that expect none.
        env.remove(QStringLiteral("ERP_DB_PASSWORD"));
        env.remove(QStringLiteral("ERP_DB_ROLE_PASSWORD"));
        // Splits at the first '=' and keeps all that follows as the value, so a value may contain
        // that sign itself.
        for (const QString& pair : c.environment) env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        const ToolRun run = erpDb(QStringList{QStringLiteral("create"), file, QStringLiteral("--demo"), QStringLiteral("--orders"), QStringLiteral("1")} +
                                      c.extraArgs,
                                  env, c.input);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        auto session = erp::ServerSession::open(file.toStdString(), QStringLiteral("KORVO"));
        EXPECT_TRUE(erp::checkLogin(session->db(), QString::fromLatin1(erp::kDemoAdminUser), c.userPassword));
        // The counterpart with one letter more, such as "segredox", has to fail; otherwise a check
        // that accepts any password would pass unnoticed.
        EXPECT_FALSE(erp::checkLogin(session->db(), QString::fromLatin1(erp::kDemoAdminUser), c.userPassword + QLatin1Char('x')));
        EXPECT_TRUE(rolePasswordIs(session->db(), c.rolePassword));
    }

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("erp.db"));
    for (const char* option : {"--password", "--role-password"}) {
        // Refusal comes before any work: no database file is made, and the message names the rule
        // without repeating the password.
        const ToolRun refused = erpDb({QStringLiteral("create"), file, QStringLiteral("--demo"), QString::fromLatin1(option), QStringLiteral("segredo")});
        EXPECT_EQ(refused.exitCode, 2) << option;
        EXPECT_TRUE(refused.err.contains(QStringLiteral("not taken on the command line"))) << refused.err.toStdString();
        EXPECT_FALSE(refused.err.contains(QStringLiteral("segredo")));
        EXPECT_FALSE(QFile::exists(file));
    }
}

} // namespace
