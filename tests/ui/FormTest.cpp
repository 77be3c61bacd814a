/*
 * Tests forms built from design data through their whole life: loading and overriding designs,
 * connecting events to slots, modal and modeless showing, closing, release, error routing,
 * language and keyboard handling. The test forms log their handlers in calls, so most checks
 * compare that list, and single-shot timers act from inside a modal loop. Freed forms are watched
 * through QPointer, and deferred deletions are delivered by hand. Colour and shortcut names are
 * checked as plain conversions, and at the end design trees go through the compact encoding and
 * back.
 */
#include "platform/common/Abort.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/DesignCode.h"
#include "platform/ui/ErpColor.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LanguageDispatcher.h"
#include "tests/ui/TestForms.h"
#include "tests/support/ScreenFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest-spi.h>

#include <memory>

using namespace ::kw::testing;

namespace kw::ui::testing {
namespace {

class FormTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        registerTestDesigns();
    }

    // A form made and created, its creation calls cleared.
    template <class T>
    FormPtr<T> make()
    {
        FormPtr<T> form(Form::create<T>());
        // Creation already logs its OnCreate, which would otherwise stand first in each list
        // compared later. Tests about creation itself call Form::create directly.
        form->calls.clear();
        return form;
    }
};

TEST_F(FormTest, DerivedDesignOverridesAndAddsByName)
{
    auto form = make<TT_Derived>();
    EXPECT_EQ(form->windowTitle(), "Cadastro Derivado");
    EXPECT_EQ(form->B_Novo->text(), "&Incluir");
    EXPECT_EQ(form->B_Novo->toolTip(), "Novo registro");  // inherited unchanged

    // B_Extra exists only in the derived design, yet its parent is a panel taken over from the
    // base.
    auto* extra = form->component<QPushButton>("B_Extra");
    EXPECT_EQ(extra->parent(), form->component<QWidget>("pnTop"));
    EXPECT_TRUE(form->component<QCheckBox>("cbAtivo")->isChecked());

    QStringList names;
    for (QObject* c : form->components())
        names << c->objectName();
    // Components added by the derived design are not simply put at the end: B_Extra follows the
    // other buttons, ahead of edNome.
    EXPECT_EQ(names, QStringList({"pnTop", "B_Novo", "B_Sair", "B_Extra", "edNome", "mmObs", "edFim", "PopupMenu1", "Novo1", "cbAtivo"}));
    EXPECT_EQ(designClass(form->B_Novo), "SpeedButton");
    EXPECT_EQ(designClass(form->component("Novo1")), "MenuItem");
}

TEST_F(FormTest, OnCreateRunsOnceWhenTheWholeObjectExists)
{
    ui::FormPtr<TT_Derived> form(Form::create<TT_Derived>());
    // The caption in the log is the derived one, so OnCreate ran after the derived design had been
    // applied and not during the base part of the construction.
    EXPECT_EQ(form->calls, QStringList({"Create:&Incluir"}));
    // A second call must do nothing, or OnCreate would run twice.
    form->completeCreation();
    EXPECT_EQ(form->calls.size(), 1);
}

TEST(ErpColors, NamesNumbersAndSystemColours)
{
    // A decimal number holds red in its lowest byte: 6956042 is 0x6A240A and gives red 0A, green
    // 24, blue 6A. The "#" form is written the other way round, red first.
    struct Case {
        const char* name;
        QColor colour;
    } cases[] = {
        {"clNavy", QColor(0, 0, 0x80)},          {"clWhite", Qt::white},
        {"clSilver", QColor(0xC0, 0xC0, 0xC0)},  {"clWindow", Qt::white},
        {"6956042", QColor(0x0A, 0x24, 0x6A)},   {"16762052", QColor(0xC4, 0xC4, 0xFF)},
        {"#102030", QColor(0x10, 0x20, 0x30)},   {"clBtnFace", QColor(0xF0, 0xF0, 0xF0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(erpColor(c.name), c.colour) << c.name;
}

TEST(ErpShortcuts, NamesBecomeQtKeySequences)
{
    // Qt tells the main Enter key (Key_Return) from the one on the number pad (Key_Enter), so a
    // name with Enter gives two sequences and either key works.
    struct Case {
        const char* name;
        QList<QKeySequence> keys;
    } cases[] = {
        {"Insert", {QKeySequence(Qt::Key_Insert)}},
        {"Ctrl+Del", {QKeySequence(Qt::CTRL | Qt::Key_Delete)}},
        {"Ctrl+Delete", {QKeySequence(Qt::CTRL | Qt::Key_Delete)}},
        {"Alt+Enter", {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)}},
        {"Enter", {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}},
        {"Esc", {QKeySequence(Qt::Key_Escape)}},
        {"Escape", {QKeySequence(Qt::Key_Escape)}},
        {"F3", {QKeySequence(Qt::Key_F3)}},
        {"Alt+F4", {QKeySequence(Qt::ALT | Qt::Key_F4)}},
        {"Ctrl+P", {QKeySequence(Qt::CTRL | Qt::Key_P)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortcutsFromErpName(c.name), c.keys) << c.name;
}

TEST_F(FormTest, EventsReachTheSlotsNamedInTheDesign)
{
    auto derived = make<TT_Derived>();
    derived->B_Novo->click();
    derived->component<QPushButton>("B_Extra")->click();
    derived->component<QAction>("Novo1")->trigger();
    // The derived design sends B_Novo to another slot, but the menu item keeps the inherited one.
    // That slot logs its sender, which tells the button from the menu item.
    EXPECT_EQ(derived->calls, QStringList({"B_IncluirClick", "B_ExtraClick", "B_NovoClick:Novo1"}));

    auto base = make<TT_Base>();
    base->B_Novo->click();
    EXPECT_EQ(base->calls, QStringList({"B_NovoClick:B_Novo"}));
}

TEST_F(FormTest, AHandlerIsAValueThatCanBeSavedClearedAndPutBack)
{
    auto form = make<TT_Base>();
    Handler saved = form->handler(form->B_Novo, "OnClick");
    ASSERT_TRUE(saved);
    // An empty Handler disconnects the event, so the click that follows logs nothing.
    form->setHandler(form->B_Novo, "OnClick", Handler());
    form->B_Novo->click();
    EXPECT_TRUE(form->calls.isEmpty());
    form->setHandler(form->B_Novo, "OnClick", saved);
    form->B_Novo->click();
    EXPECT_EQ(form->calls, QStringList({"B_NovoClick:B_Novo"}));
}

// A faulty design and the whole message its loading must raise.
struct LoadFailure {
    const char* design;
    const char* expected;
};

// GoogleTest finds this by argument type and uses it to print the parameter; without it a failing
// case would be shown as raw bytes.
void PrintTo(const LoadFailure& c, std::ostream* os) { *os << c.expected; }

// FormTest has no parameter of its own, so the interface class is mixed in to supply GetParam()
// next to the fixture's SetUp.
class FormLoadFailureTest : public FormTest, public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(FormLoadFailureTest, NamesTheFormAndWhatIsMissing)
{
    // Each case registers its design under the same name, so the latest registration has to
    // replace the one before it.
    registerDesignText("TT_Bad", GetParam().design);
    try {
        // The C++ class stays TT_Base while the second argument picks the design, so the faulty
        // data meets a class that expects edNome and the slots of the base.
        ui::FormPtr<TT_Base> form(Form::create<TT_Base>(nullptr, "TT_Bad"));
        FAIL() << "loaded";
    } catch (const FormLoadError& error) {
        EXPECT_STREQ(error.what(), GetParam().expected);
    }
}

// Each message names the form being loaded, except for the missing ancestor, where TT_Nenhum is
// the design that could not be found. The design without inherits is well formed, but lacks the
// edNome that the class asks for.
INSTANTIATE_TEST_SUITE_P(Cases, FormLoadFailureTest, ::testing::Values(
    LoadFailure{"inherits: TT_Base\ncomponents:\n  - {name: B_Novo, events: {OnClick: B_SemHandler}}",
                "Form TT_Bad: handler B_SemHandler for B_Novo.OnClick not found"},
    LoadFailure{"inherits: TT_Base\nevents: {OnShow: FormAtivar}",
                "Form TT_Bad: handler FormAtivar for TT_Bad.OnShow not found"},
    LoadFailure{"inherits: TT_Base\ncomponents:\n  - {name: edNome, events: {OnCloseQuery: FormCloseQuery}}",
                "Form TT_Bad: edNome has no event OnCloseQuery"},
    LoadFailure{"components:\n  - {name: B_Novo, class: SpeedButton}",
                "Form TT_Bad: component edNome not found"},
    LoadFailure{"inherits: TT_Base\ncomponents:\n  - {name: B_Novo, kolor: 3}",
                "Form TT_Bad: component B_Novo has no property kolor"},
    LoadFailure{"inherits: TT_Base\ncomponents:\n  - {name: gdItens, class: Grade}",
                "Form TT_Bad: component gdItens has the unknown class Grade"},
    LoadFailure{"inherits: TT_Nenhum", "Form TT_Nenhum: design data not found"},
    LoadFailure{"inherits: TT_Base\ncomponents:\n  - {name: B_Novo, left: esquerda}",
                "Form TT_Bad: component B_Novo has a bad value (bad conversion)"},
    LoadFailure{"inherits: TT_Base\ncomponents:\n  - {name: imgLogo, class: Image, picture: images/nada.png}",
                "Form TT_Bad: picture images/nada.png of imgLogo not found"},
    LoadFailure{"inherits: TT_Base\ncomponents:\n  - {name: B_X, class: Button, parent: pnNada}",
                "Form TT_Bad: parent pnNada of component B_X not found"}));

TEST_F(FormTest, ModalShowReturnsTheResultSetByAPostedAction)
{
    auto form = make<TT_Base>();
    QWidget* modalDuringLoop = nullptr;
    // The timer is set before showModal() blocks and fires inside its loop. With the form as its
    // context, it would be dropped if the form died first.
    QTimer::singleShot(0, form.get(), [&] {
        modalDuringLoop = QApplication::activeModalWidget();
        form->setModalResult(mrOk);
    });
    EXPECT_EQ(form->showModal(), mrOk);
    EXPECT_EQ(modalDuringLoop, form.get());
    EXPECT_FALSE(form->isVisible());
    // Setting a modal result does not skip the closing protocol: the form is still asked through
    // CloseQuery before Close runs.
    EXPECT_EQ(form->calls.mid(0, 3), QStringList({"Show", "CloseQuery", "Close"}));
}

TEST_F(FormTest, ARefusedCloseKeepsTheModalFormOpen)
{
    auto form = make<TT_Base>();
    form->allowClose = false;
    bool stillModal = false;
    QTimer::singleShot(0, form.get(), [&] {
        form->setModalResult(mrOk);  // refused
        // A second timer lets the loop handle the refused result first. Only then can the test see
        // that the form is still modal and its result is back at 0.
        QTimer::singleShot(0, form.get(), [&] {
            stillModal = QApplication::activeModalWidget() == form.get() && form->modalResult() == 0;
            form->allowClose = true;
            form->closeForm();
        });
    });
    // The mrOk was thrown away by the refusal, and the later closeForm() brings no result of its
    // own, so the answer is mrCancel.
    EXPECT_EQ(form->showModal(), mrCancel);
    EXPECT_TRUE(stillModal);
}

TEST_F(FormTest, AFormFreedDuringItsModalLoopEndsTheLoop)
{
    // A QPointer turns null when the form is destroyed. An owning pointer would be wrong here,
    // since the form is freed from inside its loop.
    QPointer<TT_Base> form = Form::create<TT_Base>();
    QTimer::singleShot(0, [&] { form->free(); });
    EXPECT_EQ(form->showModal(), mrCancel);
    EXPECT_TRUE(form.isNull());
}

TEST_F(FormTest, AVisibleModelessFormCannotBeShownModally)
{
    auto form = make<TT_Base>();
    form->showModeless();
    EXPECT_THROW(form->showModal(), std::runtime_error);
}

TEST_F(FormTest, AScriptedModalAnswerReplacesTheLoop)
{
    auto form = make<TT_Base>();
    // The script is found by the form's name, so the cast holds only while TT_Base is the class
    // shown under that name. The function fills in the form as a user would, and its return value
    // becomes the modal result.
    dialogs->answerModal("TT_Base", [](Form& f) {
        static_cast<TT_Base&>(f).edNome->setText("ESCOLHIDO");
        return int(mrOk);
    });
    EXPECT_EQ(form->showModal(), mrOk);
    EXPECT_EQ(form->edNome->text(), "ESCOLHIDO");
}

TEST_F(FormTest, ModelessCloseRunsTheProtocolAndNeverEndsTheApplication)
{
    auto form = make<TT_Base>();
    bool lastWindowClosed = false;
    // The signal would make the application quit by default, so closing a form must not set it
    // off.
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, form.get(), [&] { lastWindowClosed = true; });
    form->showModeless();
    form->allowClose = false;
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    form->allowClose = true;
    form->close();
    // Lets events still waiting after the close be handled, so a late signal would be seen by the
    // checks below.
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(lastWindowClosed);
    EXPECT_FALSE(form->testAttribute(Qt::WA_QuitOnClose));
}

TEST_F(FormTest, ReleaseFreesTheFormOnlyAfterTheRunningHandlerReturned)
{
    QPointer<TT_Base> form = Form::create<TT_Base>();
    form->calls.clear();
    // Runs inside the click handler of B_Novo. Deleting the form at once would destroy the button
    // while its signal is still being sent.
    form->onNovo = [&] {
        form->release();
        form->calls << "after release";  // still alive inside its handler
    };
    form->B_Novo->click();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->calls.last(), "after release");
    // Deferred deletions wait for the event loop, which does not run here, so they are sent
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(FormTest, OnDestroyRunsOnReleaseAndWhenTheOwnerIsFreed)
{
    // Declared before the forms and outliving them, as they write into it while being destroyed.
    QStringList log;
    auto* owner = new QWidget;
    auto* owned = Form::create<TT_Base>(owner);
    owned->destroyLog = &log;
    QPointer<TT_Derived> released = Form::create<TT_Derived>(owner);
    released->destroyLog = &log;
    // The released form goes first and must leave its owner's children, so that deleting the owner
    // destroys only the other one.
    released->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(released.isNull());
    delete owner;
    // The captions in the log show that OnDestroy runs while the form's components still exist.
    EXPECT_EQ(log, QStringList({"TT_Derived:&Incluir", "TT_Base:&Novo"}));
}

TEST_F(FormTest, CloseWithTheFreeActionReleasesTheForm)
{
    QPointer<TT_Base> form = Form::create<TT_Base>();
    // caFree turns the close into a release: closeForm() still returns normally, and the form goes
    // with the deferred deletion.
    form->closeAction = caFree;
    form->showModeless();
    EXPECT_TRUE(form->closeForm());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(FormTest, TheExceptionHookSwallowsTheSilentAbortAndRoutesOtherErrors)
{
    auto form = make<TT_Base>();
    form->onNovo = [] { Abort(); };
    form->B_Novo->click();  // no message: an unscripted one would fail the test
    EXPECT_TRUE(dialogs->messages().empty());

    form->onNovo = [] { throw std::runtime_error("Tipo de dado inválido!"); };
    // The error's text becomes a message box, which has to be scripted before the click.
    dialogs->expect("Tipo de dado inválido!");
    form->B_Novo->click();
    EXPECT_EQ(dialogs->messages().at(0).icon, MsgIcon::Error);

    QObject* reportedSender = nullptr;
    std::string reported;
    // From here errors go to this function instead of a message box. No message is scripted for
    // the next click, so a box would fail the test.
    auto previous = setExceptionHandler([&](QObject* sender, const std::exception& e) {
        reportedSender = sender;
        reported = e.what();
    });
    form->B_Novo->click();
    // The handler refers to locals of this test and has to be gone before they are. Restoring the
    // previous one also keeps other tests unaffected.
    setExceptionHandler(previous);
    EXPECT_EQ(reportedSender, form->B_Novo);
    EXPECT_EQ(reported, "Tipo de dado inválido!");
}

TEST_F(FormTest, CaptionsAndMessagesFollowTheActiveLanguage)
{
    // Declared before the form, so it is destroyed after it.
    LanguageDispatcher dispatcher;
    LanguageDispatcher::setMain(&dispatcher);
    auto form = make<TT_Base>();
    // The form joins the main dispatcher while it is created and stays with it: the language
    // changes below still reach it although there is no main dispatcher any more.
    LanguageDispatcher::setMain(nullptr);
    EXPECT_EQ(form->B_Novo->text(), "&Novo");
    EXPECT_EQ(form->translated("IDS_0"), "Deseja excluir registro?");

    dispatcher.setActiveLanguage(lnEnglish);
    EXPECT_EQ(form->B_Novo->text(), "&New");
    EXPECT_EQ(form->B_Novo->toolTip(), "New record");
    EXPECT_EQ(form->translated("IDS_0"), "Do you delete record?");

    dispatcher.setActiveLanguage(lnSpanish);
    EXPECT_EQ(form->B_Novo->text(), "&Nuevo");
    // An unknown text, or an unknown property of a known component, gives an empty string and no
    // error.
    EXPECT_EQ(form->translated("IDS_NADA"), "");
    EXPECT_EQ(form->translated("B_Novo", "message"), "");
}

TEST_F(FormTest, EnterMovesToTheNextControlExceptInMemos)
{
    auto form = make<TT_Base>();
    activate(form.get());
    ASSERT_TRUE(form->focusControl(form->edNome));
    press(QStringLiteral("Enter"));
    EXPECT_EQ(QApplication::focusWidget(), form->mmObs);

    press(QStringLiteral("Enter"));  // the memo takes its Enter
    EXPECT_EQ(QApplication::focusWidget(), form->mmObs);
    // The line break proves that the memo received the key, and not merely that focus stayed.
    EXPECT_EQ(form->mmObs->toPlainText(), "\n");

    // With this set, Enter leaves memos as well, so focus goes on to edFim.
    form->setEnterInMemos(true);
    press(QStringLiteral("Enter"));
    EXPECT_EQ(QApplication::focusWidget(), form->edFim);

    // Switches the whole rule off: Enter now leaves the focus where it is, even in a plain edit.
    form->setEnterMovesFocus(false);
    press(QStringLiteral("Enter"));
    EXPECT_EQ(QApplication::focusWidget(), form->edFim);
}

TEST_F(FormTest, KeyPreviewLetsTheFormDropAKeyAndEditsKeepTheirCase)
{
    auto form = make<TT_Base>();
    activate(form.get());
    form->focusControl(form->edNome);
    // The form sees each key before the edit does and drops this one, so a, x, b arrive as a and
    // b. The edit's own upper case makes that "AB".
    form->swallowedKey = u'x';
    press(QStringLiteral("a"));
    press(QStringLiteral("x"));
    press(QStringLiteral("b"));
    EXPECT_EQ(form->edNome->text(), "AB");
}

TEST_F(FormTest, ClearingTheActiveControlRunsItsExitNow)
{
    auto form = make<TT_Base>();
    activate(form.get());
    form->focusControl(form->edNome);
    form->clearActiveControl();
    // The exit is logged by the time clearActiveControl() returns, with no event loop in between.
    // "Show" comes from activating the form.
    EXPECT_EQ(form->calls, QStringList({"Show", "edNomeExit"}));
    EXPECT_EQ(form->activeControl(), nullptr);
    // Afterwards a click on a button that takes no focus, or on the form, leaves the edit focused.
    form->focusControl(form->edNome);
    click(form->B_Novo);
    EXPECT_EQ(userinput::click(form.get(), QPoint(300, 190)).toStdString(), "");  // an empty spot of the form
    // There is no second edNomeExit: neither click took the focus away from the edit.
    EXPECT_EQ(form->calls, QStringList({"Show", "edNomeExit", "B_NovoClick:B_Novo"}));
    EXPECT_EQ(QApplication::focusWidget(), form->edNome);
}

TEST_F(FormTest, AScreenshotOfAFormIsNotBlank)
{
    auto form = make<TT_Derived>();
    form->resize(320, 200);
    QTemporaryDir dir;
    const QString path = dir.filePath("form.png");
    ASSERT_TRUE(form->grab().save(path));
    QImage image(path);
    ASSERT_FALSE(image.isNull());
    // A blank picture would give a single colour. Every second pixel in both directions is enough
    // to tell and keeps the loop short.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 3);
}

} // namespace
} // namespace kw::ui::testing

namespace kw::ui::testing {
namespace {

// A node tree as text, whatever style the YAML source wrote it in.
std::string treeText(const YAML::Node& node)
{
    std::string text;
    switch (node.Type()) {
    case YAML::NodeType::Map:
        text = "{";
        for (const auto& entry : node)
            text += treeText(entry.first) + ":" + treeText(entry.second) + ",";
        return text + "}";
    case YAML::NodeType::Sequence:
        text = "[";
        for (const auto& item : node)
            text += treeText(item) + ",";
        return text + "]";
    case YAML::NodeType::Scalar:
        // The quotes keep an empty string, '', apart from a null, which is written as ~.
        return "'" + node.Scalar() + "'";
    default:
        return "~";
    }
}

// The compact form of the designs embedded at build time reads back as the tree the YAML parser gives.
TEST(DesignCode, ReadsBackWhatItWrites)
{
    // Between them the designs hold accented text, nested maps and lists, an empty string, a text
    // block with line breaks and indentation, a null, and an empty list and map.
    const char* designs[] = {
        "form: TT_X\ncaption: \"Exemplo çã\"\nwidth: 400\n",
        "components:\n  - {name: B_OK, class: SpeedButton, events: {OnClick: B_OKClick}}\n  - {name: C, class: ComboBox, items: [a, b, '']}\n",
        "sql: |\n  SELECT *\n    FROM DUAL\nempty: ~\nlist: []\nmap: {}\n",
        // a scalar of 200 bytes takes a two-byte length
        "long: \"0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
        "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789\"\n",
    };
    for (const char* text : designs) {
        const YAML::Node parsed = YAML::Load(text);
        // Compared as text, so a failure prints both trees in a readable form.
        EXPECT_EQ(treeText(decodeDesign(encodeDesign(parsed))), treeText(parsed)) << text;
    }
}

TEST(DesignCode, DamagedDataIsRefused)
{
    const std::string good = encodeDesign(YAML::Load("name: B_OK\nitems: [a, b]\n"));
    // Takes the good text one byte short, then with one byte too many, then two fragments that
    // hold no complete design. Each must be refused as a whole instead of giving back part of a
    // tree.
    for (const std::string& bad : {good.substr(0, good.size() - 1), good + "v", std::string("x"), std::string("v\x85")})
        EXPECT_THROW(decodeDesign(bad), std::invalid_argument) << bad;
}

} // namespace
} // namespace kw::ui::testing
