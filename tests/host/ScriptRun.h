#pragma once
// Runs a driver script in the test's event loop, as the host does.
#include "host/ScriptDriver.h"
#include "tests/support/ScreenFixture.h"

#include <QApplication>
#include <QEventLoop>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace host::testing {

struct ScriptRun {
    bool failed = false;
    QString report;
    std::string printed;
};

// "during" runs once the driver has started (it may block in a modal loop that the script ends).
inline ScriptRun runScript(const QString& script, int timeoutMs = 5000, const std::function<void()>& during = {})
{
    std::ostringstream out;
    ScriptRun run;
    ScriptDriver driver(parseScript(script), timeoutMs, out, [](const QString& sql) { return sql; },
                        [&run](const QString& report) {
                            run.report = report;
                            // A modal window the script should have ended would hold the test.
                            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
                        });
    QEventLoop loop;
    QObject::connect(&driver, &ScriptDriver::done, &loop, &QEventLoop::quit);
    driver.start();
    if (during) during();
    if (!driver.finished()) loop.exec();
    run.failed = driver.failed();
    run.printed = out.str();
    return run;
}

// A test that runs scripts over widgets: the application object is there.
class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override { kw::testing::ensureApplication(); }
};

} // namespace host::testing
