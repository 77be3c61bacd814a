/*
 * Covers the dialog services from three sides. The scripted service, which the fixture offers as
 * dialogs, answers messages, inputs and save requests from queues filled beforehand and fails the
 * test on a message it was not told about. The rules for save filters and file extensions are
 * checked as plain functions. Last, the real Qt service opens actual message boxes, which a timer
 * answers from inside their own event loop.
 */
#include "platform/ui/QtDialogs.h"
#include "tests/support/ScreenFixture.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest-spi.h>

using namespace ::kw::testing;

namespace kw::ui::testing {
namespace {

class DialogsTest : public DialogTest {};

TEST_F(DialogsTest, RecordsEveryMessageAndAnswersFromTheScript)
{
    // The two entries are used up in this order. expect() also checks the text of the message,
    // while answer() takes whatever message comes next.
    dialogs->expect("Deseja excluir registro?", mrYes).answer(mrCancel);
    EXPECT_EQ(messageBox("Deseja excluir registro?", MsgIcon::Confirmation, MsgButtons::YesNo), mrYes);
    EXPECT_EQ(messageBox("Dados alterados. Deseja gravar o registro?", MsgIcon::Confirmation, MsgButtons::YesNoCancel, "Atenção"), mrCancel);

    ASSERT_EQ(dialogs->messages().size(), 2u);
    const auto& second = dialogs->messages()[1];
    EXPECT_EQ(second.icon, MsgIcon::Confirmation);
    EXPECT_EQ(second.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(second.caption, "Atenção");
    EXPECT_EQ(second.answer, mrCancel);
}

TEST_F(DialogsTest, AnUnscriptedMessageFailsTheTestAndGetsTheNegativeAnswer)
{
    // Starts at -1 so the check below proves that the call returned an answer of its own in spite
    // of the reported failure.
    int answer = -1;
    // The macro catches the failure raised inside the call and looks for this text as a part of
    // the message, which is why it can stop before the closing bracket.
    EXPECT_NONFATAL_FAILURE(answer = messageBox("Arquivo já existe. Deseja substituí-lo?", MsgIcon::Confirmation, MsgButtons::YesNo),
                            "message box not scripted: \"Arquivo já existe. Deseja substituí-lo?\" (confirmation, Yes|No");
    EXPECT_EQ(answer, mrNo);
}

TEST_F(DialogsTest, AMessageOtherThanTheExpectedOneFailsTheTest)
{
    dialogs->expect("Informe um Motivo!", mrOk);
    EXPECT_NONFATAL_FAILURE(showMessage("Erro no filtro!", MsgIcon::Error), "expected message \"Informe um Motivo!\"");
}

TEST_F(DialogsTest, InputAndSaveDialogsAnswerFromTheirOwnQueues)
{
    // Inputs and file names wait in separate queues, so the file name does not get in the way of
    // the two inputs. std::nullopt stands for a cancelled input, which differs from an empty text.
    dialogs->answerInput(QString("abc")).answerInput(std::nullopt).answerSaveFile("/tmp/grid.xlsx");
    EXPECT_EQ(kw::ui::dialogs().inputText("Motivo", "Informe"), std::optional<QString>("abc"));
    EXPECT_EQ(kw::ui::dialogs().inputText("Motivo", "Informe", {}), std::nullopt);
    SaveFileRequest request{"Exportar dados do grid", "Excel XLSX (*.xlsx)|*.XLSX", "Null", {}, {}};
    EXPECT_EQ(kw::ui::dialogs().saveFileName(request), "/tmp/grid.xlsx");
    ASSERT_EQ(dialogs->saveRequests().size(), 1u);
    EXPECT_EQ(dialogs->saveRequests()[0].title, "Exportar dados do grid");
}

TEST(DialogInstall, TheScopedServiceIsReplacedByThePreviousOne)
{
    DialogService* before = &dialogs();
    {
        // The inner scope matters: leaving it destroys the scoped service, which must put the
        // earlier one back.
        ScopedDialogs<ScriptedDialogs> scripted;
        EXPECT_EQ(&dialogs(), &*scripted);
    }
    EXPECT_EQ(&dialogs(), before);
}

TEST(SaveDialogRules, ErpFilterBecomesQtNameFilters)
{
    // The filter text alternates description and pattern, split by "|". Each pair becomes one Qt
    // filter with the pattern added in brackets, since Qt takes the pattern from there.
    EXPECT_EQ(nameFiltersFromErpFilter("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS"),
              QStringList({"Excel XLSX (*.xlsx) (*.XLSX)", "Excel XLS (*.xls) (*.XLS)"}));
}

TEST(SaveDialogRules, ANameWithoutExtensionTakesTheSelectedFiltersExtension)
{
    // An extension already typed stays. Otherwise the filter's wins over the default one, "*.XLS"
    // with "xlsx" giving ".XLS"; "*.*" has none to offer, so the default is used. An empty default
    // adds nothing at all, whereas "Null" still lets the filter's extension through.
    struct Case {
        const char* typed;
        const char* pattern;
        const char* defaultExt;
        const char* expected;
    } cases[] = {
        {"/tmp/vendas", "*.XLSX", "Null", "/tmp/vendas.XLSX"},
        {"/tmp/vendas", "*.XLS", "xlsx", "/tmp/vendas.XLS"},
        {"/tmp/vendas.xls", "*.XLSX", "Null", "/tmp/vendas.xls"},
        {"/tmp/vendas", "*.*", "xlsx", "/tmp/vendas.xlsx"},
        {"/tmp/vendas", "*.XLSX", "", "/tmp/vendas"},
        {"", "*.XLSX", "Null", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applyDefaultExtension(c.typed, c.pattern, c.defaultExt), c.expected) << c.typed << " " << c.pattern;
}

} // namespace
} // namespace kw::ui::testing

namespace kw::ui::testing {
namespace {

// A driver finds the real message box among the modal widgets by its object name and presses a
// button; the service returns the ERP's code of that button.
TEST(QtDialogsService, TheRealMessageBoxCanBeFoundAndAnswered)
{
    ensureApplication();
    struct Case {
        MsgButtons buttons;
        QMessageBox::StandardButton pressed;
        int expected;
    } cases[] = {{MsgButtons::YesNo, QMessageBox::Yes, mrYes},
                 {MsgButtons::YesNoCancel, QMessageBox::Cancel, mrCancel},
                 {MsgButtons::OKCancel, QMessageBox::Ok, mrOk}};
    QtDialogs service;
    for (const auto& c : cases) {
        QString caption;
        // Queued before messageBox() blocks, so it runs in the loop of the open box. The captured
        // locals stay valid because the call returns only after the box is answered.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->objectName(), "kwMessageBox");
            caption = box->windowTitle();
            box->button(c.pressed)->click();
        });
        EXPECT_EQ(service.messageBox("Deseja excluir registro?", MsgIcon::Confirmation, c.buttons, {}), c.expected);
        // The empty caption passed above is replaced by the default one for the icon.
        EXPECT_EQ(caption, defaultCaption(MsgIcon::Confirmation));
    }
}

} // namespace
} // namespace kw::ui::testing
