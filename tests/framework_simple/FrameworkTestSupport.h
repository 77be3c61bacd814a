#pragma once
// What the simple base-form tests share: the application, the scripted dialogs that fail the
// running test on an unscripted message, and key presses sent to the focused control.
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace kw::framework_testing {

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "framework_simple_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

inline void activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

inline void pressKey(int key, const QString& text = {})
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

inline void typeText(const QString& text)
{
    for (QChar c : text)
        pressKey(c.unicode(), QString(c));
}

// Runs an action inside the modal loop that starts next.
inline void whenModal(std::function<void()> action) { QTimer::singleShot(0, qApp, std::move(action)); }

class ScriptedTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }
    void TearDown() override { EXPECT_EQ(script->unusedScript().toStdString(), ""); }

    ui::ScopedDialogs<ui::ScriptedDialogs> script{[](const QString& d) { ADD_FAILURE() << d.toStdString(); }};
};

} // namespace kw::framework_testing
