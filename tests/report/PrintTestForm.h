#pragma once
// A report-parameter screen for the tests of its base: its preview handler counts its runs and can
// run a step of the test while it runs (a second click, an error).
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

} // namespace kw::report::testing
