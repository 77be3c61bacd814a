/*
 * Tests the shared data module against an ERP database in two set-ups. DataModuleTest uses the
 * module as bound to a session that is already open, and covers its components, session
 * parameters, company choice and grid texts. SelfConnectTest undoes that binding and lets
 * Database1 log in with its own parameters, so that the role and the default company are set on
 * connect. Company and role are read back from the database session, not from the module.
 */
#include "tests/support/ScreenFixture.h"

#include "erp/DatabaseConnector.h"
#include "erp/DatabaseAdmin.h"
#include "erp/ServerSession.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/LanguageDispatcher.h"
#include "shell/U_KORVO.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kw;

namespace {

using DataModuleTest = kw::testing::ScreenTest;

TEST_F(DataModuleTest, ComponentsAsTheModuleMakesThem)
{
    // Queries name this database Data_Base; finding it in lower case shows that the lookup ignores
    // case.
    EXPECT_EQ(data::Database::find("data_base"), module->Database1);
    EXPECT_EQ(module->Database1->param("DEFAULT COMPANY").toStdString(), "1");
    EXPECT_EQ(module->Database1->param("SQLPASSTHRU MODE").toStdString(), "SHARED AUTOCOMMIT");
    EXPECT_EQ(module->Database1->params().size(), 18);
    EXPECT_EQ(module->siLangDispatcher_Main->activeLanguage(), ui::lnPortuguese);
    EXPECT_EQ(ui::LanguageDispatcher::main(), module->siLangDispatcher_Main);
}

TEST_F(DataModuleTest, LeParametrosSessaoReadsInOrderAndDeletes)
{
    // The rows go in out of order on purpose: N_VALUE decides the order of the lines, so
    // LANGUAGE=2 (1) comes before LANGUAGE=3 (2). The third name loses the marker at both ends and
    // becomes X. The lower-case row has N_VALUE 0 and would come first if it were taken.
    exec("INSERT INTO KORVO.KORVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '3', 2)");
    exec("INSERT INTO KORVO.KORVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '2', 1)");
    exec("INSERT INTO KORVO.KORVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*X*BDE*', 'v', 3)");
    exec("INSERT INTO KORVO.KORVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*bde*LOWER', 'l', 0)");
    exec("INSERT INTO KORVO.KORVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('OTHER', 'o', 0)");
    const QString text = LeParametrosSessao();
    EXPECT_EQ(text.toStdString(), "LANGUAGE=2\r\nLANGUAGE=3\r\nX=v");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO.KORVO_SESSION WHERE NAME LIKE '*BDE*%'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO.KORVO_SESSION").toInt(), 2);  // the prefix is case-sensitive

    // As DBSync puts them in: the first line of a name answers.
    module->Database1->setParams(text.split("\r\n"));
    EXPECT_EQ(module->Database1->param("LANGUAGE").toStdString(), "2");
    EXPECT_EQ(LeParametrosSessao().toStdString(), "");  // consumed by the first read
}

TEST_F(DataModuleTest, BindingToTheHostRunsNoAfterConnectStatements)
{
    // The host's session selected company 2 and enabled no role; binding keeps both.
    exec("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(2); END;");
    // Had the after-connect statements run, DEFAULT COMPANY=1 would have put the session back on
    // company 1 and the role would count as enabled.
    module->Database1->unbindHandle();
    module->Database1->bindHandle(session->handle());
    EXPECT_EQ(EmpresaAtual(), 2);
    EXPECT_EQ(scalar("SELECT ROLE_ENABLED FROM KW_SESSION").toInt(), 0);
}

TEST_F(DataModuleTest, SetEmpresaSelectsTheCompany)
{
    module->SetEmpresa(2);
    EXPECT_EQ(EmpresaAtual(), 2);
}

TEST_F(DataModuleTest, GridLocalizationFileBesideTheHost)
{
    QTemporaryDir dir;
    module->loadGridLocalization(dir.path());  // no file: nothing changes
    EXPECT_FALSE(module->cxLocalizer.active());
    EXPECT_TRUE(module->cxLocalizer.text("sdxGridNoDataInfoText").isEmpty());

    QFile file(dir.filePath(TDataModule_Library::kLocalizationFileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The quotes around a value are not part of the text, and with both languages loaded the PTB
    // one answers.
    file.write("[PTB]\r\nsdxGridNoDataInfoText=\"<Sem dados>\"\r\n[ESP]\r\nsdxGridNoDataInfoText=\"<Sin datos>\"\r\n");
    file.close();
    module->loadGridLocalization(dir.path());
    EXPECT_TRUE(module->cxLocalizer.active());
    EXPECT_EQ(module->cxLocalizer.languageCount(), 2);
    EXPECT_EQ(module->cxLocalizer.text("sdxGridNoDataInfoText").toStdString(), "<Sem dados>");
}

// Database1 connecting by itself through the ERP stand-in's connector (login with its parameters).
class SelfConnectTest : public kw::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Needs the session's database, and sets the role password that the tests below have to
        // supply.
        erp::setRolePassword(session->db(), "KORVO_USER", "s3gredo");
        module->Database1->unbindHandle();
        data::Database::setConnector(erp::databaseConnector());
        QStringList lines = TDataModule_Library::initialDatabaseParams();
        lines << "SERVER NAME=" + QString::fromStdString(database.path()) << "USER NAME=ADMIN" << "PASSWORD=demo";
        module->Database1->setParams(lines);
    }
    // The connector and the environment variables are shared by the whole process, so they are
    // cleared here for the tests that follow.
    void TearDown() override
    {
        module->Database1->close();
        data::Database::setConnector({});
        qunsetenv("KORVO_ROLE_PASSWORD");
        qunsetenv("KORVO_EXT_CONFIG");
    }
    // Replaces the DEFAULT COMPANY line, or just removes it when line is empty. The old line must
    // go first, because the first line of a name answers: a 2 appended after the module's own 1
    // would have no effect.
    void setDefaultCompany(const QString& line)
    {
        QStringList lines = module->Database1->params();
        lines.removeIf([](const QString& l) { return l.startsWith("DEFAULT COMPANY"); });
        if (!line.isEmpty()) lines << line;
        module->Database1->setParams(lines);
    }
};

TEST_F(SelfConnectTest, EnablesTheRoleAndSelectsTheDefaultCompany)
{
    // With the setting missing or not a number, company 1 is selected.
    struct Case {
        const char* line;
        int company;
    } cases[] = {{"DEFAULT COMPANY=2", 2}, {"", 1}, {"DEFAULT COMPANY=abc", 1}};
    qputenv("KORVO_ROLE_PASSWORD", "s3gredo");
    for (const Case& c : cases) {
        setDefaultCompany(c.line);
        module->Database1->open();
        EXPECT_EQ(EmpresaAtual(), c.company) << c.line;
        EXPECT_EQ(scalar("SELECT ROLE_ENABLED FROM KW_SESSION").toInt(), 1);
        // The next turn has to connect anew, since the role and company are set on connect.
        module->Database1->close();
    }
}

TEST_F(SelfConnectTest, RolePasswordFromTheInstallationFile)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("korvoext.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Database]\nRolePassword=s3gredo\n");
    file.close();
    qputenv("KORVO_EXT_CONFIG", dir.filePath("korvoext.ini").toUtf8());
    module->Database1->open();
    EXPECT_EQ(scalar("SELECT ROLE_ENABLED FROM KW_SESSION").toInt(), 1);
}

TEST_F(SelfConnectTest, AFailingRoleFailsTheConnectWithoutShowingThePassword)
{
    // The second password holds a double quote, which ends a quoted name in SQL; it has to fail
    // the same way, with an error that names the role but not the password.
    const char* wrong[] = {"errada-XYZ", "com\"aspas"};
    for (const char* password : wrong) {
        qputenv("KORVO_ROLE_PASSWORD", password);
        try {
            module->Database1->open();
            // Unlike FAIL, this does not leave the test, so the connection check and the next
            // password still run.
            ADD_FAILURE() << "connected with a wrong role password";
        } catch (const data::DatabaseError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.find(password), std::string::npos) << message;
            EXPECT_NE(message.find("KORVO_USER"), std::string::npos) << message;
        }
        EXPECT_FALSE(module->Database1->connected());
    }
    // Both sources have to be out of the way: the variable still holds the last password from the
    // loop.
    qunsetenv("KORVO_ROLE_PASSWORD");
    qputenv("KORVO_EXT_CONFIG", "/nonexistent/korvoext.ini");
    EXPECT_THROW(module->Database1->open(), data::DatabaseError);  // no setting at all
    EXPECT_FALSE(module->Database1->connected());
}

} // namespace
