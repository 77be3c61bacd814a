#pragma once
// The one fixture of the screen tests, and the input helpers they act with.
//
// DialogTest: the application object and a scripted dialog service. A message nobody scripted, or a
//   different one, fails the running test; a scripted answer left unused at the end fails it too.
// ScreenTest: DialogTest plus a fresh copy of the ERP test database (erp/testing: demo data, user
//   ADMIN, company 1), a session on it, and the library's data module bound to that session as the
//   host binds it (a database that connects by itself goes through the ERP's connector; nameServer()
//   gives Database1 the server name for one that copies it); the grid classes registered. SQL
//   helpers run on that database.
//
// Input: every helper below acts through host/input (real mouse, wheel and key events) and fails
// the running test with the reason when the input cannot be given (a hidden, disabled or covered
// control, an unknown item). Keys go to the widget that has the keyboard focus, as the keyboard's do.
//
//     class MyScreenTest : public kw::testing::ScreenTest {};
//     TEST_F(MyScreenTest, EnterSearches) {
//         std::unique_ptr<TF_Tela> form(ui::Form::create<TF_Tela>());
//         kw::testing::activate(form.get());
//         kw::testing::typeInto(form->edBusca, "ALFA");
//         kw::testing::press("Enter");
//         EXPECT_EQ(scalar("SELECT COUNT(*) FROM ...").toInt(), 1);
//     }
// What a screen test works with comes with the fixture: the database's datasets, the grid and the form.
#include "erp/testing/TestDatabase.h"
#include "host/input/UserInput.h"
#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/data/Variant.h"
#include "platform/grid/GridComponents.h"
#include "platform/grid/GridView.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/DataModuleLibrary.h"
#include "tests/support/Printing.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace kw::testing {

// The test process's application object, made on first use. It lives to the end of the process: one
// destroyed by the exit handlers after key events were sent crashes in Qt's input-device clean-up.
void ensureApplication();

// Fails the running test unless the window lies inside its screen (one bigger than the screen, such
// as a 1000x600 screen on the test platform's 800x600 one, with its title bar and left edge on it).
void expectOnScreen(const QWidget& window);

// A dialog service failure handler that fails the running test.
ui::ScriptedDialogs::FailureHandler failTest();

// Every library window (a form) shown while a DialogTest runs is checked with expectOnScreen once
// it is placed.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // From here to the test's end an error that escapes an event handler is recorded in `errors`
    // instead of being shown.
    void recordHandlerErrors();

    // Runs the steps one after the other while the modal form is shown, each in a posted call of its
    // own as a user's actions come. A form still open after the last step fails the test and is
    // closed without its close handlers.
    void whileShown(ui::Form& form, std::deque<std::function<void()>> steps);

    ui::ScopedDialogs<ui::ScriptedDialogs> dialogs{failTest()};
    QStringList errors;

private:
    void step(ui::Form& form, int showing, std::deque<std::function<void()>> steps);

    int showings_ = 0;
    bool recording_ = false;
    std::unique_ptr<QObject> placementCheck_;
    ui::ExceptionHandler previousHandler_;
};

class ScreenTest : public DialogTest {
protected:
    void SetUp() override;

    // Runs a statement (or an anonymous block) on the library's database.
    static void exec(const QString& sql);
    // The first column of the query's first row; null when it gives no row.
    static data::Variant scalar(const QString& sql);
    // User ADMIN's rights (1 = forbidden) on one program, or on every program ("*").
    static void setRights(int noInsert, int noUpdate, int noDelete, const QString& program = QStringLiteral("*"));

    // Database1's parameters name the test database's server, as a host session that names it: a
    // database component that connects by itself (a login check, a form's own connection) copies them.
    void nameServer();

    erp::testing::TestDatabase database;
    std::unique_ptr<erp::ServerSession> session;
    std::unique_ptr<TDataModule_Library> module;

};

// The texts of a dataset's column in the order navigation shows them; leaves the dataset past its end.
QStringList columnValues(data::DataSet& ds, const QString& field);

// Runs an action inside the modal loop that starts next.
void whenModal(std::function<void()> action);
// A picture of the widget for the eye: written to $KW_SCREENSHOT_DIR/name.png when that is set.
void saveScreenshot(QWidget& widget, const QString& name);

// Runs the steps once the window (looked up each time) is shown modally, after making it the active
// one. The lookup is polled: the input that opens the window runs posted events of its own first.
// A window that has not opened when the test ends fails the test.
void whenShownModally(std::function<QWidget*()> window, std::function<void()> steps);
// Gives the input; when it shows the window modally meanwhile, the steps run on it as above. The
// lookup ends with the input. Whether the window was shown.
bool whenShownModallyDuring(std::function<QWidget*()> window, std::function<void()> steps, const std::function<void()>& input);

// ---- Input (host/input), failing the running test when the input cannot be given ----
// Shows the window and makes it the active one, as a click on its title bar does.
void activate(QWidget* window);
void click(QWidget* widget);
void doubleClick(QWidget* widget);
// A key by name ("Enter", "Escape", "F2", "Ctrl+S", "a") to the focused widget.
void press(const QString& key);
// Brings the focus to the widget as a user does (a click on an edit, Tab to others), then the key.
void pressIn(QWidget* widget, const QString& key);
// Characters as key presses to the focused widget.
void typeChars(const QString& text);
// Focuses the edit, selects its text and types the new one over it.
void typeInto(QWidget* edit, const QString& text);
// Focuses the edit, moves to the end of its text and types there (what a user adds to a value).
void typeAtEnd(QWidget* edit, const QString& text);
// Picks a drop-down item with the mouse (or the keys).
void pick(QComboBox* combo, const QString& item, userinput::PickBy by = userinput::PickBy::Mouse);
void clickCell(QAbstractItemView* view, int row, int column);
void doubleClickCell(QAbstractItemView* view, int row, int column);
// Clicks the title of the grid's column that shows the field.
void clickTitle(grid::GridView& grid, const QString& field);
// Ticks or unticks a check-box cell as a user does: a click on the cell where it is drawn (a band
// of fixed columns shows it over the grid's own), then Space. The row is the grid's shown row.
void toggleCheck(grid::GridView& grid, int row, const QString& field);
// Filters the grid as a user does: the mouse over the column's title, a click on its filter button,
// the text picked from the list that opens ("(Todos)" takes the column's filter away).
void pickColumnFilter(grid::GridView& grid, const QString& field, const QString& item);
// Processes events until the condition holds; fails the test when it does not within the timeout.
bool waitFor(const std::function<bool()>& condition, const char* what, int timeoutMs = 5000);

} // namespace kw::testing
