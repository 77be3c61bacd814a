// The library's life in the "app" copy of the code: start-up, DBSync's parameter hand-over,
// ExibeTela's clock check and LibExit.
#include "tests/support/ScreenFixture.h"

#include "erp/testing/TestDatabase.h"
#include "orders/AbreDigitacaoPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormDesign.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/DataModuleLibrary.h"
#include "shell/ExibeTela.h"
#include "shell/LibraryApplication.h"
#include "startup/LibraryStartup.h"

#include <sqlite3.h>

#include <QPointer>

#include <gtest/gtest.h>

using namespace kw;

namespace {

// Clock offsets are given in days, and a day has 86400 seconds.
constexpr double kOneSecond = 1.0 / 86400.0;

// One row for the session's parameter table. The order goes into N_VALUE, which decides the
// sequence in which DBSync lists the parameters.
struct SessionRow {
    const char* name;
    const char* value;
    int order;
};

// Gives each test an open session and a started library. The application object and the design
// text for TT_Tela come first, since screens are created from that design. Members are destroyed
// in reverse order, so the session goes before the database it was opened on.
class LibraryShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kw::testing::ensureApplication();
        ui::registerDesignText("TT_Tela", "form: TT_Tela\ncaption: \"Tela\"\nwidth: 200\nheight: 100\n");
        session = database.open();
        InicializaBiblioteca();
    }
    // Runs after every test, so a test that calls LibExit itself has to start the library again
    // before it ends.
    void TearDown() override { LibExit(); }

    void addRow(const SessionRow& row)
    {
        sqlite3_stmt* insert = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(session->db(), "INSERT INTO temp.KORVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES (?1, ?2, ?3)", -1,
                                     &insert, nullptr),
                  SQLITE_OK);
        // SQLITE_STATIC makes SQLite keep the pointer without copying the text. That holds because
        // the row outlives the single step below.
        sqlite3_bind_text(insert, 1, row.name, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, row.value, -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 3, row.order);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_finalize(insert);
    }
    int sessionRows(const char* where)
    {
        sqlite3_stmt* count = nullptr;
        // The condition is pasted into the statement as it stands, so it must be complete SQL.
        const std::string sql = std::string("SELECT COUNT(*) FROM temp.KORVO_SESSION WHERE ") + where;
        sqlite3_prepare_v2(session->db(), sql.c_str(), -1, &count, nullptr);
        sqlite3_step(count);
        const int n = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
        return n;
    }
    // The form has no parent; the tests hand it to ExibeTela and watch through a QPointer when it
    // is destroyed.
    ui::Form* newScreen() { return ui::Form::create<ui::Form>(nullptr, QStringLiteral("TT_Tela")); }

    erp::testing::TestDatabase database;
    std::unique_ptr<erp::ServerSession> session;
    ui::ScopedDialogs<ui::ScriptedDialogs> dialogs{kw::testing::failTest()};
};

// The rows put into the session, then the parameter list and the language expected after DBSync.
struct DBSyncCase {
    const char* title;
    std::vector<SessionRow> rows;
    QStringList params;
    int language;
};

TEST_F(LibraryShellTest, DBSyncTakesOverTheSessionParameters)
{
    // In the second case N_VALUE 1 holds "2" and N_VALUE 2 holds "3", so the list reads 2, 3 and
    // the first entry selects Spanish. Every *BDE* mark is removed from a name, not just the
    // leading one. A LANGUAGE that is no number is still listed but falls back to Portuguese.
    const DBSyncCase cases[] = {
        {"no rows: empty list, Portuguese", {}, {}, ui::lnPortuguese},
        {"one name twice: by N_VALUE, the first answers",
         {{"*BDE*LANGUAGE", "3", 2}, {"*BDE*LANGUAGE", "2", 1}},
         {"LANGUAGE=2", "LANGUAGE=3"},
         ui::lnSpanish},
        {"*BDE* twice in a name", {{"*BDE*USER NAME*BDE*", "ADMIN", 1}}, {"USER NAME=ADMIN"}, ui::lnPortuguese},
        {"LANGUAGE not a number", {{"*BDE*LANGUAGE", "ingles", 1}, {"*BDE*DEFAULT COMPANY", "1", 2}}, {"LANGUAGE=ingles", "DEFAULT COMPANY=1"}, ui::lnPortuguese},
        {"English", {{"*BDE*LANGUAGE", "3", 1}}, {"LANGUAGE=3"}, ui::lnEnglish},
    };
    for (const DBSyncCase& c : cases) {
        SCOPED_TRACE(c.title);
        for (const SessionRow& row : c.rows) addRow(row);
        // A row without the *BDE* mark has to survive: DBSync removes just the rows it takes over.
        addRow({"OTHER", "kept", 9});
        // Starts away from the expected languages, so that ending in Portuguese shows DBSync has
        // set it.
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(ui::lnEnglish + 1);

        DBSync(session->handle());

        data::Database& db = *DataModule_Library->Database1;
        EXPECT_TRUE(db.connected());
        EXPECT_EQ(db.params(), c.params);
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), c.language);
        EXPECT_EQ(sessionRows("NAME LIKE '*BDE*%'"), 0);
        EXPECT_EQ(sessionRows("NAME = 'OTHER'"), 1);
        // The cases share one session, so the table is emptied before the next one adds its rows.
        sqlite3_exec(session->db(), "DELETE FROM temp.KORVO_SESSION", nullptr, nullptr, nullptr);
    }
}

TEST_F(LibraryShellTest, DBSyncRefusesAHandleOfAnotherSession)
{
    // A second session on the same database file, so only the handle's owner differs.
    auto other = erp::ServerSession::open(database.path(), QStringLiteral("ADMIN"), 1, "Other");
    addRow({"*BDE*LANGUAGE", "3", 1});
    try {
        DBSync(other->handle());
        FAIL() << "bound to a foreign handle";
    } catch (const data::DatabaseError& e) {
        EXPECT_STREQ(e.what(), "Database handle owned by a different session");
    }
    // The refusal comes before the binding: the database stays unconnected and the parameter row
    // stays in place.
    EXPECT_FALSE(DataModule_Library->Database1->connected());
    EXPECT_EQ(sessionRows("1 = 1"), 1);  // nothing was taken over
}

TEST_F(LibraryShellTest, AFailingParameterQueryLeavesTheBindingAndTheParameters)
{
    // Without the table the parameter query fails, but only after the handle has been bound. The
    // exception reaches the caller, yet the connection stays, and parameters and language keep
    // their earlier values.
    ASSERT_EQ(sqlite3_exec(session->db(), "DROP TABLE temp.KORVO_SESSION", nullptr, nullptr, nullptr), SQLITE_OK);
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(ui::lnSpanish);
    EXPECT_THROW(DBSync(session->handle()), std::exception);
    EXPECT_TRUE(DataModule_Library->Database1->connected());
    EXPECT_EQ(DataModule_Library->Database1->params(), TDataModule_Library::initialDatabaseParams());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), ui::lnSpanish);
}

TEST(ClockCheck, MoreThanThreeHoursEitherWayDiffers)
{
    // The limit is three hours, or 10800 seconds, and belongs to the accepted range: 10800 passes
    // and 10801 differs, with the server ahead or behind.
    const QDateTime local(QDate(2026, 3, 10), QTime(12, 0));
    const struct {
        qint64 serverAheadSeconds;
        bool differs;
    } cases[] = {{0, false}, {10800, false}, {10801, true}, {-10800, false}, {-10801, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverAheadSeconds);
        EXPECT_EQ(RelogioServidorDiferente(local.addSecs(c.serverAheadSeconds), local), c.differs);
    }
}

TEST_F(LibraryShellTest, ModalScreenAfterTheServerClockCheck)
{
    DBSync(session->handle());
    // Behind by exactly three hours cannot be set up against a moving clock: the check itself
    // is covered above; here the server runs ahead exactly, and beyond by a second either way.
    const struct {
        // 0.125 of a day is exactly three hours, so the first case sits on the limit and the
        // others one second past it.
        double offsetDays;
        bool warns;
    } cases[] = {{0.125, false}, {0.125 + kOneSecond, true}, {-0.125 - kOneSecond, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offsetDays);
        erp::setClockOffsetDays(session->db(), c.offsetDays);
        ui::Form* tela = newScreen();
        // ExibeTela changes the caller's pointer, so this guard is needed to see whether the form
        // itself was destroyed.
        QPointer<ui::Form> guard(tela);
        bool shown = false;
        // Only one of the two is scripted. A case that warns must not open the screen, and one
        // that passes must not show a message; an unused entry is caught by the unusedScript
        // check.
        if (c.warns) dialogs->expect(QString::fromUtf8(kMensagemRelogioDiferente), ui::mrOk);
        else dialogs->answerModal(QStringLiteral("TT_Tela"), [&](ui::Form&) { shown = true; return int(ui::mrOk); });

        ExibeTela(tela, true);

        EXPECT_EQ(shown, !c.warns);
        // The form is destroyed and the caller's pointer cleared in both outcomes, even when the
        // warning kept the screen from opening.
        EXPECT_EQ(tela, nullptr);
        EXPECT_TRUE(guard.isNull());
        EXPECT_EQ(dialogs->unusedScript().toStdString(), "");
        if (c.warns) {
            EXPECT_EQ(dialogs->messages().back().icon, ui::MsgIcon::Warning);
            EXPECT_EQ(dialogs->messages().back().buttons, ui::MsgButtons::OK);
        }
    }
}

TEST_F(LibraryShellTest, ModelessScreensStayAliveUntilLibExit)
{
    DBSync(session->handle());
    // A whole day is far beyond the three-hour limit, so a check made here would show up as a
    // message.
    erp::setClockOffsetDays(session->db(), 1);  // no check without the modal flag
    ui::Form* tela = newScreen();
    QPointer<ui::Form> first(tela);
    ExibeTela(tela, false);
    ASSERT_EQ(tela, first.data());
    EXPECT_TRUE(tela->isVisible());
    tela = newScreen();
    QPointer<ui::Form> second(tela);
    ExibeTela(tela, false);
    // Showing the second screen neither replaces nor closes the first.
    EXPECT_EQ(tela, second.data());
    EXPECT_FALSE(first.isNull());
    EXPECT_TRUE(dialogs->messages().empty());

    LibExit();

    // Modeless screens are freed by LibExit, together with the data module, and no widget may
    // remain.
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_TRUE(QApplication::allWidgets().isEmpty());
    InicializaBiblioteca();  // for TearDown
}

TEST_F(LibraryShellTest, OrderEntryModalFreesTheListAndModelessKeepsTheNewest)
{
    DBSync(session->handle());
    erp::setClockOffsetDays(session->db(), 0);
    QPointer<ui::Form> shownList;
    // While the list runs modally the global points to it. Afterwards the form is gone and the
    // global is null, so it must not be used after the call.
    dialogs->answerModal(QStringLiteral("TF_DigitacaoPedido"), [&](ui::Form& list) {
        shownList = &list;
        EXPECT_EQ(&list, F_DigitacaoPedido);
        return int(ui::mrOk);
    });

    AbreDigitacaoPedido(true);

    EXPECT_TRUE(shownList.isNull());
    EXPECT_EQ(F_DigitacaoPedido, nullptr);
    EXPECT_EQ(dialogs->unusedScript().toStdString(), "");

    AbreDigitacaoPedido(false);
    QPointer<TF_DigitacaoPedido> first(F_DigitacaoPedido);
    // A second modeless call makes a new list instead of raising the old one. The global moves to
    // the newest, and the first stays alive and visible.
    AbreDigitacaoPedido(false);
    QPointer<TF_DigitacaoPedido> second(F_DigitacaoPedido);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(first.data(), second.data());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());

    LibExit();

    // The first list is freed too, although the global no longer points to it.
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(QApplication::allWidgets().isEmpty());
    InicializaBiblioteca();  // for TearDown
}

} // namespace
