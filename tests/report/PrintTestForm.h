#pragma once
// A report-parameter screen for the tests of its base: its preview handler counts its runs and can
// run a step of the test while it runs (a second click, an error).
#include "ScreenTestSupport.h"
#include "framework/C_Print_Form5.h"
#include "platform/ui/FormDesign.h"

#include <functional>

namespace kw::report::testing {

class TT_Print : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TT_Print(QWidget* owner = nullptr) : TF_Print_Form5(owner, QStringLiteral("TT_Print")) {}

    static void registerDesign()
    {
        ui::registerDesignText(QStringLiteral("TT_Print"), R"(
form: TT_Print
inherits: TF_Print_Form5
caption: "Impressão Teste"
)");
    }

    int runs = 0;
    std::function<void()> whileRunning;

public slots:
    void B_VisualizaClick()
    {
        ++runs;
        if (whileRunning)
            whileRunning();
    }
};

// The screen fixture with a TT_Print form shown.
class PrintFormFixture : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        TT_Print::registerDesign();
        form = ui::Form::create<TT_Print>();
        form->show();
    }
    void TearDown() override
    {
        form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenTest::TearDown();
    }

    TT_Print* form = nullptr;
    QTemporaryDir dir;
};

} // namespace kw::report::testing
