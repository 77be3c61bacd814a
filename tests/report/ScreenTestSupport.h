#pragma once
// Screen tests of the report forms: the shared dialog fixture (scripted dialogs, steps run while a
// modal screen is up) with every error that escapes a handler recorded and failing the test, and
// real input through the shared helpers. Screenshots go to $KW_SCREENSHOT_DIR when it is set.
#include "ReportTestSupport.h"

#include "tests/support/ScreenFixture.h"

#include <QComboBox>

namespace kw::report::testing {

class ScreenTest : public kw::testing::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        recordHandlerErrors();
    }
    void TearDown() override
    {
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
        DialogTest::TearDown();
    }

    static void key(const QString& name) { kw::testing::press(name); }
    static void type(const QString& text) { kw::testing::typeChars(text); }
    static void click(QWidget* control) { kw::testing::click(control); }
    static void pick(QComboBox* combo, const QString& itemText) { kw::testing::pick(combo, itemText); }
    static void screenshot(QWidget& widget, const QString& name) { kw::testing::saveScreenshot(widget, name); }
};

} // namespace kw::report::testing
