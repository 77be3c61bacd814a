#pragma once
// What the form-runtime tests share: the application object and the scripted dialog service whose
// failures (an unscripted or unexpected message) fail the running test.
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '{' << list.join(", ").toStdString() << '}'; }

namespace kw::ui::testing {

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

inline ScriptedDialogs::FailureHandler failTest()
{
    return [](const QString& description) { ADD_FAILURE() << description.toStdString(); };
}

// Installs a scripted dialog service for one test and checks that its whole script was used.
class ScriptedDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }
    void TearDown() override { EXPECT_EQ(script->unusedScript().toStdString(), ""); }

    ScopedDialogs<ScriptedDialogs> script{failTest()};
};

} // namespace kw::ui::testing
