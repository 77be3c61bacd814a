#pragma once
// What the record-screen and search-form tests add to the shell's database fixture (a fresh ERP
// database, the data module bound to a session of user ADMIN, scripted dialogs): the grid classes,
// a recorder for errors that reach the exception hook, the user's rights, and a way to act on a
// modal screen while it is shown.
#include "tests/shell/ShellDatabaseFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "platform/grid/GridComponents.h"
#include "platform/grid/GridView.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Form.h"

#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

#include <deque>
#include <functional>

namespace kw::framework_testing {

// Clicks the title of the grid's column showing the field, as the user does.
inline void clickTitle(grid::GridView& grid, const QString& field)
{
    emit grid.tree()->header()->sectionClicked(grid.model()->modelColumn(grid.columnOfField(field)));
}

class FrameworkDatabaseTest : public ShellDatabaseTest {
protected:
    void SetUp() override
    {
        // An application object that lives to the end of the process: one destroyed by the exit
        // handlers after key events were sent crashes in Qt's input-device clean-up.
        ui::testing::ensureApplication();
        ShellDatabaseTest::SetUp();
        grid::registerGridComponents();
        previousHandler = ui::setExceptionHandler([this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override
    {
        ui::setExceptionHandler(previousHandler);
        EXPECT_EQ(dialogs->unusedScript().toStdString(), "");
    }

    // The rights of user ADMIN on every program (1 = forbidden).
    void setRights(int noInsert, int noUpdate, int noDelete)
    {
        exec(QStringLiteral("DELETE FROM KORVO.KW_USER_RIGHT WHERE USERNAME = 'ADMIN'"));
        exec(QStringLiteral("INSERT INTO KORVO.KW_USER_RIGHT (USERNAME, PROGRAMA, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES ('ADMIN', '*', %1, %2, %3)")
                 .arg(noInsert).arg(noUpdate).arg(noDelete));
    }

    // Runs the steps one after the other while the modal screen is shown (each in a posted call
    // of its own, as a user's clicks come). A screen still open after the last step fails the test
    // and is closed without its close handler.
    void whileShown(ui::Form& form, std::deque<std::function<void()>> steps)
    {
        const int session = ++sessions_;
        QTimer::singleShot(0, &form, [this, &form, session, steps = std::move(steps)]() mutable { step(form, session, std::move(steps)); });
    }

    ui::ExceptionHandler previousHandler;
    QStringList errors;

private:
    // A step left over from an earlier showing (its screen closed) does nothing.
    void step(ui::Form& form, int session, std::deque<std::function<void()>> steps)
    {
        if (!form.isModal() || session != sessions_)
            return;
        if (steps.empty()) {
            ADD_FAILURE() << "the screen is still open after the last step";
            form.setHandler(&form, QStringLiteral("OnClose"), ui::Handler());
            form.setHandler(&form, QStringLiteral("OnCloseQuery"), ui::Handler());
            form.closeForm();
            return;
        }
        auto next = std::move(steps.front());
        steps.pop_front();
        next();
        QTimer::singleShot(0, &form, [this, &form, session, steps = std::move(steps)]() mutable { step(form, session, std::move(steps)); });
    }

    int sessions_ = 0;
};

} // namespace kw::framework_testing
