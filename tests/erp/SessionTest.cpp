// Sessions: private IN-list rows, the clock, sequences, the current company, rights, logins and the
// role password.
#include "ErpTestSupport.h"

#include "erp/DatabaseConnector.h"
#include "erp/PasswordHash.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/sqlite/OracleTranslator.h"
#include "platform/data/sqlite/SqliteConnection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>

using namespace erptest;
namespace erp = kw::erp;

namespace {

using ErpSession = AdminSessionTest;

TEST_F(ErpSession, InListRowsArePrivateToEachSession)
{
    auto other = db.open(QStringLiteral("VENDEDOR"));
    // Both sessions use key 2 on purpose. Were the rows shared, the count below would be 3 instead
    // of 2 and the sum 10 + 11 + 99 = 120 instead of 99.
    run(admin->db(), "INSERT INTO KORVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 10)");
    run(admin->db(), "INSERT INTO KORVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 11)");
    run(other->db(), "INSERT INTO KORVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 99)");
    EXPECT_EQ(scalar(admin->db(), "SELECT COUNT(*) FROM KORVO.CLAUSULA_IN WHERE CHAVE = 2").toInt(), 2);
    EXPECT_EQ(scalar(other->db(), "SELECT SUM(NUMERO) FROM KORVO.CLAUSULA_IN WHERE CHAVE = 2").toInt(), 99);
}

TEST_F(ErpSession, SysdateFollowsTheClockOffset)
{
    // The time is read once and every later check is relative to it; the tolerance of 0.01 day,
    // about 14 minutes, absorbs the running time of the test.
    const double now = kw::data::dayNumberFromDateTime(QDateTime::currentDateTime());
    EXPECT_NEAR(scalar(admin->db(), "SELECT SYSDATE FROM DUAL").toDouble(), now, 0.01);
    erp::setClockOffsetDays(admin->db(), 3.5);
    // Another session of the same database sees the moved clock too.
    auto other = db.open(QStringLiteral("VENDEDOR"));
    EXPECT_NEAR(scalar(other->db(), "SELECT SYSDATE FROM DUAL").toDouble(), now + 3.5, 0.01);
    // The offset is read back through the session that did not set it, fraction included.
    EXPECT_DOUBLE_EQ(erp::clockOffsetDays(other->db()), 3.5);
}

TEST_F(ErpSession, SequencesCountPerDatabaseAndCurrvalPerSession)
{
    const int first = scalar(admin->db(), "SELECT KORVO_VEN.SQ_ROMANEIO.NEXTVAL FROM DUAL").toInt();
    // The lower-case spelling has to reach the same counter, so it gives first + 1 and not the
    // start of another sequence.
    EXPECT_EQ(scalar(admin->db(), "SELECT korvo_ven.sq_romaneio.NEXTVAL FROM DUAL").toInt(), first + 1);
    // CURRVAL repeats the session's last NEXTVAL without moving the counter.
    EXPECT_EQ(scalar(admin->db(), "SELECT KORVO_VEN.SQ_ROMANEIO.CURRVAL FROM DUAL").toInt(), first + 1);
    // A KORVO sequence is named without its schema.
    EXPECT_EQ(scalar(admin->db(), "SELECT KORVO.SQ_PREFERENCIA_USUARIO.NEXTVAL FROM DUAL").toInt(), 1);

    auto other = db.open(QStringLiteral("VENDEDOR"));
    // The counter has already moved, but this session has not called NEXTVAL yet, so it has no
    // current value to report.
    EXPECT_NE(errorOf(other->db(), "SELECT KORVO_VEN.SQ_ROMANEIO.CURRVAL FROM DUAL").find("ORA-08002"), std::string::npos);
    // The counter itself is shared: after first and first + 1 in the admin session, the next
    // number here is first + 2. The CURRVAL calls in between used up none.
    EXPECT_EQ(scalar(other->db(), "SELECT KORVO_VEN.SQ_ROMANEIO.NEXTVAL FROM DUAL").toInt(), first + 2);
    EXPECT_NE(errorOf(admin->db(), "SELECT KORVO_VEN.SQ_NAO_EXISTE.NEXTVAL FROM DUAL").find("ORA-02289"), std::string::npos);
}

TEST_F(ErpSession, CompanyIsPerSession)
{
    // The second argument is the company the session starts with, so this one begins at 3 and has
    // to stay there while the admin session moves from 1 to 2.
    auto other = db.open(QStringLiteral("ADMIN"), 3);
    EXPECT_EQ(scalar(admin->db(), "SELECT KORVO.PKG_KORVO.GET_EMPRESA FROM DUAL").toInt(), 1);
    run(admin->db(), "BEGIN KORVO.PKG_KORVO.SET_EMPRESA(2); END;");
    EXPECT_EQ(scalar(admin->db(), "SELECT KORVO.PKG_KORVO.GET_EMPRESA FROM DUAL").toInt(), 2);
    EXPECT_EQ(scalar(other->db(), "SELECT KORVO.PKG_KORVO.GET_EMPRESA FROM DUAL").toInt(), 3);
    // Opened without a company number, the session reports null, which callers can tell from a
    // company 0.
    auto none = erp::ServerSession::open(db.path(), QStringLiteral("ADMIN"));
    EXPECT_TRUE(kw::data::isNull(scalar(none->db(), "SELECT KORVO.PKG_KORVO.GET_EMPRESA FROM DUAL")));
}

TEST_F(ErpSession, UserAndUidAreTheSessionsUser)
{
    // The name is given in lower case and has to come back in upper case from USER.
    auto seller = db.open(QStringLiteral("vendedor"));
    EXPECT_EQ(scalar(seller->db(), "SELECT USER FROM DUAL").toString(), QStringLiteral("VENDEDOR"));
    EXPECT_NE(scalar(seller->db(), "SELECT UID FROM DUAL").toInt(), scalar(admin->db(), "SELECT UID FROM DUAL").toInt());
    // An unknown user already fails at opening, not at the first statement.
    EXPECT_THROW(db.open(QStringLiteral("NINGUEM")), kw::data::DatabaseError);
}

TEST_F(ErpSession, RightsFollowTheUserAndTheProgram)
{
    // The three flags are joined as text in the order insert, update, delete, and 1 means refused.
    // '001' is thus a user who may insert and update but not delete. NVL turns an unset flag into
    // 0.
    const std::string rights = "SELECT NVL(korvo.pkg_korvo.get_NO_INSERT,0) || NVL(korvo.pkg_korvo.get_NO_UPDATE,0) || "
                               "NVL(korvo.pkg_korvo.get_NO_DELETE,0) FROM DUAL";
    auto seller = db.open(QStringLiteral("VENDEDOR"));
    EXPECT_EQ(scalar(admin->db(), rights).toString(), QStringLiteral("000"));
    EXPECT_EQ(scalar(seller->db(), rights).toString(), QStringLiteral("001"));
    // Naming a program changes the answer of the same query in the same session: the seller goes
    // from '001' to '111'.
    run(seller->db(), "BEGIN KORVO.PKG_KORVO.SET_PROGRAMA('TF_LiberacaoPreco'); END;");
    EXPECT_EQ(scalar(seller->db(), rights).toString(), QStringLiteral("111"));
    // The same program leaves the admin at '000', so the refusal depends on user and program
    // together.
    run(admin->db(), "BEGIN KORVO.PKG_KORVO.SET_PROGRAMA('TF_LiberacaoPreco'); END;");
    EXPECT_EQ(scalar(admin->db(), rights).toString(), QStringLiteral("000"));
}

TEST_F(ErpSession, CompanyPermissionFollowsTheUser)
{
    auto seller = db.open(QStringLiteral("VENDEDOR"));
    EXPECT_EQ(scalar(seller->db(), "SELECT COUNT(*) FROM KORVO.EMPRESAS_PERMITIDAS").toInt(), 1);
    EXPECT_EQ(scalar(admin->db(), "SELECT COUNT(*) FROM KORVO.EMPRESAS_PERMITIDAS").toInt(), 3);
    // The function has to agree with the view: the seller sees one company and is refused company
    // 2, while the admin sees three and is allowed it.
    EXPECT_EQ(scalar(seller->db(), "SELECT KORVO.PERMISSAO_EMPRESA(2) FROM DUAL").toInt(), 0);
    EXPECT_EQ(scalar(admin->db(), "SELECT KORVO.PERMISSAO_EMPRESA(2) FROM DUAL").toInt(), 1);
}

TEST_F(ErpSession, LoginChecksTheHashedPassword)
{
    const QString password = erp::testing::templateDemoOptions().userPassword;
    // The user name is matched without regard to case; the password has to match exactly.
    EXPECT_TRUE(erp::checkLogin(admin->db(), QStringLiteral("admin"), password));
    EXPECT_FALSE(erp::checkLogin(admin->db(), QStringLiteral("ADMIN"), password + QStringLiteral("x")));
    EXPECT_FALSE(erp::checkLogin(admin->db(), QStringLiteral("NINGUEM"), password));
    EXPECT_FALSE(erp::checkLogin(admin->db(), QStringLiteral("KORVO"), QString()));  // the owner has no password
    // Salt and hash are read together so that the clear password is looked for in both columns.
    const QString stored = scalar(admin->db(), "SELECT SALT || PASSWORD_HASH FROM KW_USER WHERE USERNAME = 'ADMIN'").toString();
    EXPECT_FALSE(stored.contains(password));
    // Distinct salts keep equal passwords from giving equal hashes. Rows without a salt are left
    // out of the count.
    EXPECT_EQ(scalar(admin->db(), "SELECT COUNT(DISTINCT SALT) FROM KW_USER WHERE SALT IS NOT NULL").toInt(), 2);
}

TEST_F(ErpSession, ConnectorChecksTheLoginBeforeOpening)
{
    QMap<QString, QString> params{{QStringLiteral("SERVER NAME"), QString::fromStdString(db.path())},
                                  {QStringLiteral("USER NAME"), QStringLiteral("VENDEDOR")},
                                  {QStringLiteral("PASSWORD"), QStringLiteral("wrong")}};
    // A try block instead of EXPECT_THROW, because the message is examined too: it has to carry
    // the Oracle code but not the password that was tried.
    try {
        erp::connectWithParameters(params);
        FAIL() << "a wrong password opened a session";
    } catch (const kw::data::DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-01017"), std::string::npos);
        EXPECT_EQ(std::string(e.what()).find("wrong"), std::string::npos);
    }
    params[QStringLiteral("PASSWORD")] = erp::testing::templateDemoOptions().userPassword;
    // The connector hands back a bare SQLite handle that no session object owns here, so the test
    // closes it itself.
    sqlite3* db2 = erp::connectWithParameters(params);
    EXPECT_EQ(scalar(db2, "SELECT USER FROM DUAL").toString(), QStringLiteral("VENDEDOR"));
    sqlite3_close_v2(db2);
}

TEST_F(ErpSession, RolePasswordIsCheckedAndNeverEchoed)
{
    EXPECT_EQ(errorOf(admin->db(), "SET ROLE KORVO_USER IDENTIFIED BY qualquer"), "");  // no password set: open role
    erp::setRolePassword(admin->db(), QStringLiteral("KORVO_USER"), QStringLiteral("segredo"));
    // The wrong password is kept apart from the message so that the check below can prove it is
    // not repeated there.
    const std::string wrong = errorOf(admin->db(), "SET ROLE KORVO_USER IDENTIFIED BY errada");
    EXPECT_NE(wrong.find("ORA-01979"), std::string::npos);
    EXPECT_EQ(wrong.find("errada"), std::string::npos);
    EXPECT_EQ(errorOf(admin->db(), "SET ROLE KORVO_USER IDENTIFIED BY segredo"), "");
    // An unknown role has its own code, ORA-01919, even when the password given belongs to another
    // role.
    EXPECT_NE(errorOf(admin->db(), "SET ROLE OUTRO_PAPEL IDENTIFIED BY segredo").find("ORA-01919"), std::string::npos);
    // The password is kept under ROLE_PASSWORD. followed by the role name, and the stored value
    // must not contain the clear text.
    EXPECT_FALSE(scalar(admin->db(), "SELECT VALUE FROM KW_SETTINGS WHERE KEY = 'ROLE_PASSWORD.KORVO_USER'").toString().contains(QStringLiteral("segredo")));
}

TEST_F(ErpSession, HandleDescribesTheSession)
{
    auto session = db.open();
    KwSessionHandle* handle = session->handle();
    EXPECT_EQ(handle->magic, KW_SESSION_HANDLE_MAGIC);
    // The handle carries the session's own connection, not a second one to the same file.
    EXPECT_EQ(handle->db, session->db());
    EXPECT_EQ(std::string(handle->databasePath), db.path());
    kw::data::Database bound;
    EXPECT_NO_THROW(bound.bindHandle(handle));
    // This session is on the same database file, yet its handle is refused because of the "Other"
    // it was opened with.
    auto foreign = erp::ServerSession::open(db.path(), QStringLiteral("ADMIN"), 1, "Other");
    kw::data::Database refused;
    EXPECT_THROW(refused.bindHandle(foreign->handle()), kw::data::DatabaseError);
}

} // namespace

namespace {


// A database component that connects by itself gets a session of the stand-in, after the login.
TEST_F(ErpSession, ModuleConnectorOpensASessionOfItsOwn)
{
    // The connector is set on the class, not on one object, and has to be in place before open()
    // is called.
    kw::data::Database::setConnector(erp::databaseConnector());
    kw::data::Database own;
    own.setDatabaseName(QStringLiteral("Database_Login"));
    own.setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(db.path()), QStringLiteral("USER NAME=vendedor"),
                   QStringLiteral("PASSWORD=nao-e-esta")});
    // The wrong password has to fail in open() and leave the component disconnected, so that the
    // same object can be given new parameters and tried again.
    EXPECT_THROW(own.open(), kw::data::DatabaseError);
    EXPECT_FALSE(own.connected());
    own.setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(db.path()), QStringLiteral("USER NAME=vendedor"),
                   QStringLiteral("PASSWORD=") + erp::testing::templateDemoOptions().userPassword});
    own.open();
    ASSERT_TRUE(own.connected());
    EXPECT_EQ(scalar(kw::data::sqlite::nativeHandle(own.connection()), "SELECT USER FROM DUAL").toString(), QStringLiteral("VENDEDOR"));
    // The component must not have been handed the fixture's connection, or closing it would take
    // that session away.
    EXPECT_NE(kw::data::sqlite::nativeHandle(own.connection()), h());
    own.close();
}

} // namespace

namespace {

// SYSDATE and USER are computed once per run of a statement, not once per prepared statement.
TEST_F(ErpSession, AReusedStatementSeesTheMovedClock)
{
    // The statement is prepared with SQLite directly, so the Oracle text has to be translated
    // first.
    const std::string sql = kw::data::sqlite::translateOracle("SELECT SYSDATE FROM DUAL");
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h(), sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const double before = sqlite3_column_double(stmt, 0);
    // A reset lets the same prepared statement run again without being compiled anew. A SYSDATE
    // fixed at preparation would give a difference of 0 instead of 2.
    sqlite3_reset(stmt);
    erp::setClockOffsetDays(h(), 2);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // 0.001 day is about 86 seconds, the time the two runs may lie apart.
    EXPECT_NEAR(sqlite3_column_double(stmt, 0) - before, 2.0, 0.001);
    sqlite3_finalize(stmt);
}

} // namespace
