#pragma once
// Screen tests of the report forms: scripted dialogs, errors recorded instead of shown, steps run
// while a modal screen is up (each in a posted call of its own, as a user's actions come), and
// real input through the shared input library (keys to the focused widget, clicks at a control, a
// combo's list opened and its item picked). Screenshots go to $KW_SCREENSHOT_DIR when it is set.
#include "ReportTestSupport.h"

#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedDialogs.h"

#include "host/input/UserInput.h"

#include <QComboBox>
#include <QTimer>

#include <deque>

namespace kw::report::testing {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        previousHandler_ = ui::setExceptionHandler([this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override
    {
        ui::setExceptionHandler(previousHandler_);
        EXPECT_EQ(dialogs->unusedScript().toStdString(), "");
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
    }

    // Runs the steps while the modal form is shown; a form still open after them fails the test.
    void whileShown(ui::Form& form, std::deque<std::function<void()>> steps)
    {
        QTimer::singleShot(0, &form, [this, &form, steps = std::move(steps)]() mutable { step(form, std::move(steps)); });
    }

    // Real input through the shared input library; a failed action fails the test.
    static void key(const QString& name) { EXPECT_EQ(userinput::pressKey(name).toStdString(), ""); }
    static void type(const QString& text) { EXPECT_EQ(userinput::typeChars(text).toStdString(), ""); }
    static void click(QWidget* control) { EXPECT_EQ(userinput::click(control).toStdString(), "") << control->objectName().toStdString(); }
    static void pick(QComboBox* combo, const QString& itemText)
    {
        EXPECT_EQ(userinput::pickComboItem(combo, itemText).toStdString(), "") << itemText.toStdString();
    }
    static void screenshot(QWidget& widget, const QString& name)
    {
        const QByteArray dir = qgetenv("KW_SCREENSHOT_DIR");
        const QImage picture = widget.grab().toImage();
        EXPECT_FALSE(picture.isNull());
        if (!dir.isEmpty())
            picture.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    ui::ScopedDialogs<ui::ScriptedDialogs> dialogs;
    QStringList errors;

private:
    void step(ui::Form& form, std::deque<std::function<void()>> steps)
    {
        if (!form.isModal())
            return;
        if (steps.empty()) {
            ADD_FAILURE() << "the screen is still open after the last step";
            form.closeForm();
            return;
        }
        // The window system gives the activation back to the screen when a list or menu closed.
        if (!QApplication::activePopupWidget() && QApplication::activeWindow() != &form) {
            QApplication::setActiveWindow(&form);
            QApplication::processEvents();
        }
        auto next = std::move(steps.front());
        steps.pop_front();
        next();
        QTimer::singleShot(0, &form, [this, &form, steps = std::move(steps)]() mutable { step(form, std::move(steps)); });
    }

    ui::ExceptionHandler previousHandler_;
};

} // namespace kw::report::testing
