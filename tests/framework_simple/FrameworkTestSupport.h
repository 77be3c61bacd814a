#pragma once
// What the simple base-form tests share beside the form-runtime tests' support (the application
// and the scripted dialogs that fail the running test): activation and keys sent to the focused
// control, and actions run inside the next modal loop.
#include "tests/ui/UiTestSupport.h"

#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kw::framework_testing {

using ui::testing::ensureApplication;
using ScriptedTest = ui::testing::ScriptedDialogsTest;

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

} // namespace kw::framework_testing
