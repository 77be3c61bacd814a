#pragma once
// Screen tests of the report forms: scripted dialogs, errors recorded instead of shown, steps run
// while a modal screen is up (each in a posted call of its own, as a user's actions come), and
// real input: keys to the focused widget, clicks at a control's centre, a combo's list opened and
// an item clicked. Screenshots go to $KW_SCREENSHOT_DIR when it is set.
#include "ReportTestSupport.h"

#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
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

    static void keys(QWidget* target, std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> sequence)
    {
        for (const auto& [key, mods] : sequence)
            QTest::keyClick(target, key, mods);
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, k, mods);
    }
    static void type(const QString& text)
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, text);
    }
    static void click(QWidget* control)
    {
        ASSERT_TRUE(control->isVisible() && control->isEnabled()) << control->objectName().toStdString();
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
    }
    // Opens the combo's list with a click, walks down to the item with this text by the arrow keys
    // and takes it with Enter (a click right after the list opened would be ignored as the end of
    // the click that opened it).
    static void pick(QComboBox* combo, const QString& itemText)
    {
        click(combo);
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(list->isVisible());
        const int row = combo->findText(itemText);
        ASSERT_GE(row, 0) << itemText.toStdString();
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentIndex().row(), row);
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_FALSE(list->isVisible());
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
