// The form runtime under real input: key presses to the focused widget, clicks, a combo's list
// opened and an item picked in it. Covers the order in which a key reaches the handlers, the
// combo's close-up, the pop-up menus, where windows open and how a form is freed.
#include "host/input/UserInput.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormDesign.h"
#include "tests/support/ScreenFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>

using namespace ::kw::testing;

namespace kw::ui::testing {

// SetUp calls this before each test, so the same two names are registered again and again with the
// same text. The handler names in the events maps must match slots of TT_Input, and the component
// names must match the lookups in its constructor.
inline void registerInputDesigns()
{
    // edBusca has no popupMenu of its own while edOutro has one, which gives the menu test both
    // the fallback to the form's menu and the override. edOutro has no key handlers, so once it
    // has the focus only the form's entries show up in the log. The combo starts at item 0, so
    // picking row 2 or row 1 is a real change.
    registerDesignText("TT_Input", R"(
form: TT_Input
caption: "Entrada"
width: 360
height: 220
position: center
keyPreview: true
enterMovesFocus: true
popupMenu: PopupForm
events: {OnKeyDown: FormKeyDown, OnKeyPress: FormKeyPress, OnKeyUp: FormKeyUp, OnDestroy: FormDestroy}
components:
  - {name: edBusca, class: Edit, left: 10, top: 10, width: 200, height: 22,
     events: {OnKeyDown: edBuscaKeyDown, OnKeyPress: edBuscaKeyPress, OnKeyUp: edBuscaKeyUp}}
  - {name: edOutro, class: Edit, left: 10, top: 40, width: 200, height: 22, popupMenu: PopupEdit}
  - {name: cbPeriodo, class: ComboBox, style: pick-only, left: 10, top: 70, width: 200, height: 22,
     items: ["Hoje", "Ontem", "Esta Semana"], itemIndex: 0, events: {OnCloseUp: cbPeriodoCloseUp}}
  - name: PopupForm
    class: PopupMenu
    items:
      - {name: Localiza1, class: MenuItem, caption: "Localiza"}
  - name: PopupEdit
    class: PopupMenu
    items:
      - {name: Copia1, class: MenuItem, caption: "Copia"}
)");
    // Changes just the position; components and events come from the inherited design, so the
    // class TT_Input can be created with either name.
    registerDesignText("TT_OwnerCentered", R"(
form: TT_OwnerCentered
inherits: TT_Input
position: ownerFormCenter
)");
}

// A form whose handlers write down what reached them. Tests steer it through consumeIn and
// replaceWith before sending a key, then compare the recorded lists.
class TT_Input : public Form {
    Q_OBJECT
public:
    explicit TT_Input(QWidget* owner = nullptr, const QString& design = "TT_Input") : Form(owner, design)
    {
        edBusca = component<Edit>("edBusca");
        edOutro = component<Edit>("edOutro");
        cbPeriodo = component<ComboBox>("cbPeriodo");
    }

    Edit* edBusca;
    Edit* edOutro;
    ComboBox* cbPeriodo;
    // One entry per handler call, in call order, such as "form down" or "edit press a".
    QStringList log;
    QStringList closeUps;          // the combo's item at each close-up
    // Written like a log entry without its character, for example "edit press". An empty string
    // matches no handler, so the key runs through.
    QString consumeIn;             // the handler that clears the key
    QChar replaceWith;             // the form's key-press puts this character in the key's place
    // Points to a list outside the form, because it is read after the form is gone. The list must
    // outlive the form; null means nothing is recorded.
    QStringList* destroyLog = nullptr;

public slots:
    void FormKeyDown(QObject*, int& key, Qt::KeyboardModifiers) { down("form", key); }
    void edBuscaKeyDown(QObject*, int& key, Qt::KeyboardModifiers) { down("edit", key); }
    void FormKeyPress(QObject*, QChar& key)
    {
        // The replacement comes before press(), so the log shows the new character and a consuming
        // press handler can still clear it.
        if (!replaceWith.isNull())
            key = replaceWith;
        press("form", key);
    }
    void edBuscaKeyPress(QObject*, QChar& key) { press("edit", key); }
    void FormKeyUp(QObject*, int& key, Qt::KeyboardModifiers) { up("form", key); }
    void edBuscaKeyUp(QObject*, int& key, Qt::KeyboardModifiers) { up("edit", key); }
    // Reads the combo at the moment of the event. If the close-up came before the pick was
    // committed, the old item would be recorded here.
    void cbPeriodoCloseUp() { closeUps << cbPeriodo->currentText(); }
    void FormDestroy()
    {
        if (destroyLog)
            *destroyLog << objectName();
    }

private:
    // Logs first and consumes afterwards, so the handler that takes the key still appears in the
    // log. The key is a reference: setting it to 0 is how a handler tells the runtime that the key
    // is used up.
    void down(const char* who, int& key)
    {
        log << QStringLiteral("%1 down").arg(QLatin1String(who));
        if (consumeIn == QLatin1String(who) + QStringLiteral(" down"))
            key = 0;
    }
    void up(const char* who, int& key)
    {
        log << QStringLiteral("%1 up").arg(QLatin1String(who));
        if (consumeIn == QLatin1String(who) + QStringLiteral(" up"))
            key = 0;
    }
    void press(const char* who, QChar& key)
    {
        // Enter arrives as a carriage return, which would be unreadable in a failure message, so
        // it is logged by name.
        log << QStringLiteral("%1 press %2").arg(QLatin1String(who), key == u'\r' ? QStringLiteral("Enter") : QString(key));
        // A key-press handler takes a character by making it null, where the key-down and key-up
        // handlers set a code to 0.
        if (consumeIn == QLatin1String(who) + QStringLiteral(" press"))
            key = QChar();
    }
};

namespace {

// Real input through the shared library; a step that cannot be done fails the test.
void keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The input helpers return an empty string on success and otherwise a text that the failure
    // prints. A failed ASSERT leaves just this function, so the calling test goes on with its next
    // line.
    ASSERT_EQ(userinput::pressKey(QKeyCombination(modifiers, key)), "");
}

// The row is turned into the item's text, which is what the input library searches for, so item
// texts in the design need to be distinct.
void pick(QComboBox& combo, int row, userinput::PickBy by)
{
    ASSERT_EQ(userinput::pickComboItem(&combo, combo.itemText(row), by), "");
}

void rightClick(QWidget* widget)
{
    ASSERT_EQ(userinput::rightClick(widget, QPoint(5, 5)), "");
}

class InputTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        registerInputDesigns();
    }
    // Creates the form, shows it and waits until its window is active, since key presses go to the
    // focused widget. The returned pointer owns the form and frees it at the end of the caller's
    // scope.
    FormPtr<TT_Input> shown(QWidget* owner = nullptr, const QString& design = "TT_Input")
    {
        FormPtr<TT_Input> form(Form::create<TT_Input>(owner, design));
        form->showModeless();
        form->activateWindow();
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(userinput::waitUntil([&] { return form->isActiveWindow(); }));
        return form;
    }
};

// Taking the key-down suppresses the key-press steps but not the release. With "form down"
// consumed, the log goes from "form down" straight to "form up" and "edit up", and the text stays
// empty.
TEST_F(InputTest, AKeyReachesFormAndControlInTheErpOrderUntilAHandlerTakesIt)
{
    struct Case {
        const char* name;
        Qt::Key key;
        const char* consumeIn;
        QStringList log;
        const char* text;      // in the search edit afterwards
        bool focusMoved;
    };
    // The release goes through the form first too, to the control that has the focus by then.
    const Case cases[] = {
        {"a letter passes every step", Qt::Key_A, "", {"form down", "edit down", "form press a", "edit press a", "form up", "edit up"}, "a", false},
        {"the form's key-down takes it", Qt::Key_A, "form down", {"form down", "form up", "edit up"}, "", false},
        {"the control's key-down takes Enter before the Enter rule", Qt::Key_Return, "edit down", {"form down", "edit down", "form up", "edit up"}, "",
         false},
        {"the Enter rule is a key-press step; the release reaches the next control", Qt::Key_Return, "",
         {"form down", "edit down", "form press Enter", "form up"}, "", true},
        {"the form's key-press takes it", Qt::Key_A, "form press", {"form down", "edit down", "form press a", "form up", "edit up"}, "", false},
        {"the control's key-press takes it", Qt::Key_A, "edit press", {"form down", "edit down", "form press a", "edit press a", "form up", "edit up"}, "",
         false},
        {"the form's key-up takes the release", Qt::Key_A, "form up", {"form down", "edit down", "form press a", "edit press a", "form up"}, "a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case, so that log, text and focus start fresh.
        auto form = shown();
        form->edBusca->setFocus();
        form->consumeIn = QString::fromLatin1(c.consumeIn);
        keyToFocus(c.key);
        EXPECT_EQ(form->log, c.log);
        EXPECT_EQ(form->edBusca->text(), QString::fromLatin1(c.text));
        // Unconsumed Enter moves the focus to edOutro during the press. The release then goes
        // there, which is why that case has "form up" but no "edit up".
        EXPECT_EQ(form->edOutro->hasFocus(), c.focusMoved);
    }
}

TEST_F(InputTest, ACharacterTheFormReplacesReachesTheControlAndItsText)
{
    auto form = shown();
    form->edBusca->setFocus();
    form->replaceWith = u'B';
    keyToFocus(Qt::Key_A);
    // The key-down entries carry no character, so the replacement first shows at the form's
    // key-press: A is typed, "B" is logged twice and ends up in the edit.
    EXPECT_EQ(form->log, QStringList({"form down", "edit down", "form press B", "edit press B", "form up", "edit up"}));
    EXPECT_EQ(form->edBusca->text(), "B");
}

TEST_F(InputTest, CloseUpComesAfterThePickIsCommittedAndOnlyWhenTheUserClosedTheList)
{
    auto form = shown();
    // Comparing with a one-item list checks two things: the close-up came once, and "Esta Semana"
    // was already current rather than the initial "Hoje".
    pick(*form->cbPeriodo, 2, userinput::PickBy::Keys);
    EXPECT_EQ(form->closeUps, QStringList{"Esta Semana"});

    form->closeUps.clear();
    pick(*form->cbPeriodo, 1, userinput::PickBy::Mouse);
    EXPECT_EQ(form->closeUps, QStringList{"Ontem"});

    // Escape closes the list without a pick: the close-up still comes, once the key is done.
    form->closeUps.clear();
    // F4 and Escape go to the focused widget, so the combo needs the focus first. F4 opens the
    // list.
    form->cbPeriodo->setFocus();
    keyToFocus(Qt::Key_F4);
    keyToFocus(Qt::Key_Escape);
    userinput::settle();
    // Escape leaves the item from the mouse pick above in place, hence "Ontem" again.
    EXPECT_EQ(form->closeUps, QStringList{"Ontem"});

    // Hiding the form, its list closed or open, is no close-up.
    form->closeUps.clear();
    form->hide();
    userinput::settle();
    EXPECT_EQ(form->closeUps, QStringList());
    // A second form, because the first is hidden by now and its list was closed when that
    // happened.
    auto other = shown();
    other->cbPeriodo->setFocus();
    keyToFocus(Qt::Key_F4);
    // Without this check the empty close-up list below would prove nothing if F4 had failed to
    // open the list.
    ASSERT_TRUE(other->cbPeriodo->view()->isVisible());
    other->hide();
    userinput::settle();
    EXPECT_EQ(other->closeUps, QStringList());
}

TEST_F(InputTest, ThePopupMenuOpensOnRightClickShiftF10AndTheMenuKey)
{
    auto form = shown();
    // A popup left open by an earlier test would take the input meant for this one. The message is
    // evaluated only on failure, when the pointer is not null.
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << QApplication::activePopupWidget()->metaObject()->className();
    auto* formMenu = form->component<QMenu>("PopupForm");
    auto* editMenu = form->component<QMenu>("PopupEdit");
    struct Case {
        const char* name;
        QWidget* control;
        std::function<void()> open;
        QMenu* expected;
    };
    const Case cases[] = {
        {"right click on a control without its own menu", form->edBusca,
         [&] { rightClick(form->edBusca); }, formMenu},
        {"right click on a control with its own menu", form->edOutro,
         [&] { rightClick(form->edOutro); }, editMenu},
        {"Shift+F10", form->edBusca, [] { keyToFocus(Qt::Key_F10, Qt::ShiftModifier); }, formMenu},
        {"the Menu key", form->edOutro, [] { keyToFocus(Qt::Key_Menu); }, editMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two keyboard cases depend on this, as their key goes to whichever widget has the
        // focus.
        c.control->setFocus();
        form->log.clear();
        c.open();
        EXPECT_TRUE(c.expected->isVisible());
        EXPECT_FALSE((c.expected == formMenu ? editMenu : formMenu)->isVisible());
        // An open popup holds the input, so it has to go before the next case.
        c.expected->close();
    }
}

TEST_F(InputTest, WindowsOpenCentredOnTheScreenOrTheirShownOwnerNeverOnAHiddenOne)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget hiddenOwner;  // the host's application window: never shown, 640x480 at the origin
    // The centre of this rectangle is (319, 239), so a form placed by the hidden owner would miss
    // the expected point unless the screen had about that size.
    hiddenOwner.setGeometry(0, 0, 640, 480);
    QWidget shownOwner;
    shownOwner.setGeometry(screen.left() + 20, screen.top() + 30, 700, 500);
    shownOwner.show();
    // The table below reads the owner's frame geometry once, so the window must be up before that.
    ASSERT_TRUE(userinput::waitUntil([&] { return shownOwner.isVisible(); }));
    struct Case {
        const char* name;
        QWidget* owner;
        const char* design;
        QPoint centre;
    };
    const Case cases[] = {
        {"screen centre, no owner", nullptr, "TT_Input", screen.center()},
        {"screen centre, hidden owner", &hiddenOwner, "TT_Input", screen.center()},
        {"owner centre, hidden owner", &hiddenOwner, "TT_OwnerCentered", screen.center()},
        {"owner centre, shown owner", &shownOwner, "TT_OwnerCentered", shownOwner.frameGeometry().center()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = shown(c.owner, QString::fromLatin1(c.design));
        const QPoint centre = form->frameGeometry().center();
        // Two pixels of tolerance, because the centre of a rectangle with an even width or height
        // is rounded to whole pixels.
        EXPECT_LE((centre - c.centre).manhattanLength(), 2) << centre.x() << "," << centre.y();
        EXPECT_TRUE(screen.contains(form->frameGeometry())) << "the window lies inside the screen";
    }
}

TEST_F(InputTest, EveryWayOfFreeingAFormRunsItsOnDestroyOnce)
{
    // Declared before the forms that write to it through destroyLog, so it is still there when
    // they are freed.
    QStringList log;
    const auto make = [&](QWidget* owner, const char* name) {
        auto* form = Form::create<TT_Input>(owner);
        // FormDestroy logs the object name, so each form is named after the way it is freed.
        form->setObjectName(QString::fromLatin1(name));
        form->destroyLog = &log;
        return form;
    };
    {
        FormPtr<TT_Input> held(make(nullptr, "held by its creator"));
    }
    make(nullptr, "freed now")->free();
    QPointer<TT_Input> released = make(nullptr, "released");
    released->release();
    // The form may outlive the release() call itself; by the end of this wait its entry has to be
    // in the log, ahead of the next form's.
    userinput::settle();
    auto* owner = new QWidget;
    make(owner, "freed with its owner");
    delete owner;
    QPointer<TT_Input> global = make(nullptr, "in a global");
    // Has to be set before showModal, which runs its own event loop. The timer fires in that loop
    // and frees the form while it is still modal.
    QTimer::singleShot(0, [&] { global->free(); });
    global->showModal();
    EXPECT_TRUE(released.isNull());
    EXPECT_TRUE(global.isNull()) << "a form variable clears itself";
    // An exact comparison, so a second OnDestroy for one form, a missing one or a changed order
    // fails.
    EXPECT_EQ(log, QStringList({"held by its creator", "freed now", "released", "freed with its owner", "in a global"}));
}

} // namespace
} // namespace kw::ui::testing

#include "InputTest.moc"
