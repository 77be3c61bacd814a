// A list screen prints its grid: B_Print (and Ctrl+P through the screen's menu) previews the listing
// titled "Listagem " and the screen's caption, with the rows of the list.
#include "tests/framework_list/ListFormFixture.h"

#include "framework/C_Preview.h"
#include "platform/report/PageDocument.h"

#include "host/input/UserInput.h"

#include <QTimer>

namespace kw::testing {
namespace {

class ListPrintTest : public ListFormTest {
protected:
    // What the preview showed when the list's print was triggered by `trigger`; the preview is
    // closed with Esc as a user does.
    QStringList previewedTexts(const std::function<void()>& trigger)
    {
        QStringList texts;
        bool shown = false;
        // Acts once the preview is up (the input of the trigger runs posted events of its own first).
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!F_Preview || !F_Preview->isModal())
                return;
            poll.stop();
            shown = true;
            QApplication::setActiveWindow(F_Preview);
            QApplication::processEvents();
            auto* doc = dynamic_cast<const report::PageDocument*>(F_Preview->pages());
            ASSERT_NE(doc, nullptr);
            for (int p = 0; p < doc->pageCount(); ++p)
                texts << doc->pageTexts(p);
            EXPECT_EQ(userinput::pressKey("Escape").toStdString(), "");
        });
        poll.start();
        trigger();
        EXPECT_TRUE(shown);
        EXPECT_EQ(F_Preview, nullptr);
        return texts;
    }
};

TEST_F(ListPrintTest, PrintPreviewsTheListingOfTheGrid)
{
    TT_Lista& l = showList();
    ASSERT_TRUE(l.B_Print->isEnabled());
    for (const auto& trigger : std::vector<std::function<void()>>{
             [&] { EXPECT_EQ(userinput::click(l.B_Print).toStdString(), ""); },
             [&] { EXPECT_EQ(userinput::pressKey("Ctrl+P").toStdString(), ""); }}) {
        // The window system gives the activation back to the list when the preview closed.
        QApplication::setActiveWindow(&l);
        QApplication::processEvents();
        const QStringList texts = previewedTexts(trigger);
        EXPECT_TRUE(texts.contains(QStringLiteral("Listagem Lista Teste")));
        for (const char* name : {"ALFA", "BETA", "GAMA", "DELTA", "O'HARA"})
            EXPECT_TRUE(texts.contains(QString::fromLatin1(name))) << name;
    }
}

} // namespace
} // namespace kw::testing
