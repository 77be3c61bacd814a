// The real-input routines on plain Qt widgets: what each one does reaches the widget through the
// same path as a user's input, and says plainly when something stands in the way.
#include "host/input/UserInput.h"
#include "tests/support/Printing.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace userinput;

namespace {

// Qt allows one application object per process, so the first test that needs it creates it and
// later ones reuse it. The arguments are static because QApplication keeps referring to them for
// as long as it lives.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "input_test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// A shown, active top-level window with a vertical layout.
class InputTest : public ::testing::Test {
protected:
    // Builds the window without showing it. A test adds its widgets first and then calls show(),
    // so that the layout has placed them before any input is sent.
    void SetUp() override
    {
        ensureApplication();
        window = std::make_unique<QWidget>();
        layout = new QVBoxLayout(window.get());
    }
    void show()
    {
        window->resize(400, 300);
        window->show();
        window->activateWindow();
        // Key input and focus need an active window, and activation may arrive some time after the
        // request. A failed assertion here leaves only show(), with the test already marked as
        // failed.
        ASSERT_TRUE(waitUntil([this] { return window->isActiveWindow(); }));
    }
    void TearDown() override
    {
        // Deletes the window together with the widgets added to it, so a test does not delete them
        // itself.
        window.reset();
        settle();
    }
    // The layout hands the widget to the window, which owns it from then on. The argument's own
    // type is returned, so creation and use fit in one statement.
    template <class W>
    W* add(W* widget)
    {
        layout->addWidget(widget);
        return widget;
    }

    std::unique_ptr<QWidget> window;
    // Owned by the window, so it is valid only until TearDown.
    QVBoxLayout* layout = nullptr;
};

// A combo that reports its list closing, as the form runtime's combos do, with the item current then.
class ObservedCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    QStringList events;
    void hidePopup() override
    {
        // The base class closes the list first, so the recorded text is the item current at the
        // moment after closing.
        QComboBox::hidePopup();
        events << QStringLiteral("closeUp %1").arg(currentText());
    }
};

} // namespace

// Checks the names accepted for keys. "Enter" means the main key, like "Return", and the keypad's
// key has its own name and modifier. Modifier names ignore case, and a letter gives the same key
// in either case.
TEST(ParseKey, NamesAsOnTheKeyboard)
{
    struct Case {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
    };
    // The plus sign is both the separator and a key: "+" alone is the key, and "Ctrl++" is Ctrl
    // with that key.
    const Case cases[] = {
        {"Enter", {}, Qt::Key_Return},
        {"Return", {}, Qt::Key_Return},
        {"KeypadEnter", Qt::KeypadModifier, Qt::Key_Enter},
        {"Escape", {}, Qt::Key_Escape},
        {"Esc", {}, Qt::Key_Escape},
        {"F2", {}, Qt::Key_F2},
        {"Ctrl+S", Qt::ControlModifier, Qt::Key_S},
        {"ctrl+shift+s", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_S},
        {"Shift+F10", Qt::ShiftModifier, Qt::Key_F10},
        {"Alt+Down", Qt::AltModifier, Qt::Key_Down},
        {"Menu", {}, Qt::Key_Menu},
        {"Right", {}, Qt::Key_Right},
        {"PgDown", {}, Qt::Key_PageDown},
        {"a", {}, Qt::Key_A},
        {"/", {}, Qt::Key_Slash},
        {"+", {}, Qt::Key_Plus},
        {"Ctrl++", Qt::ControlModifier, Qt::Key_Plus},
        {"ç", {}, Qt::Key_Ccedilla},
    };
    for (const Case& c : cases) {
        const auto key = parseKey(QString::fromUtf8(c.name));
        ASSERT_TRUE(key.has_value()) << c.name;
        EXPECT_EQ(key->key(), c.key) << c.name;
        EXPECT_EQ(key->keyboardModifiers(), c.modifiers) << c.name;
    }
    // Refused names give an empty optional: no name at all, an unknown modifier, an unknown key, a
    // modifier with no key after it, and two keys in one name.
    for (const char* unknown : {"", "Hyper+A", "NoSuchKey", "Ctrl+", "F2 F3"})
        EXPECT_FALSE(parseKey(QString::fromUtf8(unknown)).has_value()) << unknown;
}

TEST_F(InputTest, KeysGoToTheFocusedWidgetAndShortcutsFire)
{
    auto* first = add(new QLineEdit);
    auto* second = add(new QLineEdit);
    int saves = 0;
    // The window is the shortcut's parent, so the shortcut works while focus is in either edit and
    // is deleted with the window.
    QObject::connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), window.get()), &QShortcut::activated,
                     [&] { ++saves; });
    show();
    // The input routines return an empty string on success and the reason as text on failure,
    // which is why results are compared with "" throughout.
    ASSERT_EQ(click(second), "");
    ASSERT_TRUE(second->hasFocus());
    // No widget is passed: the characters go to whatever has the focus. They cover an upper-case
    // letter, an accented one, a symbol and a digit.
    EXPECT_EQ(typeChars(QStringLiteral("Aç/1")), "");
    EXPECT_EQ(pressKey(QStringLiteral("Ctrl+S")), "");
    EXPECT_EQ(first->text(), "");
    EXPECT_EQ(second->text(), "Aç/1");
    EXPECT_EQ(saves, 1);
    // Tab order follows the order in which the edits were added, so going back from the second
    // reaches the first.
    EXPECT_EQ(pressKey(QStringLiteral("Shift+Tab")), "");
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(pressKey(QStringLiteral("Hyper+Q")), "unknown key \"Hyper+Q\"");
}

TEST_F(InputTest, TypeTextReplacesTheWholeTextAsTyped)
{
    auto* line = add(new QLineEdit(QStringLiteral("old value")));
    auto* memo = add(new QPlainTextEdit(QStringLiteral("first line\nsecond line")));
    auto* spin = add(new QSpinBox);
    // The box starts at 12. Had 345 been typed after the old digits, 12345 would lie beyond this
    // range, so a result of 345 shows that the old value was replaced.
    spin->setRange(0, 9999);
    spin->setValue(12);
    auto* editable = add(new QComboBox);
    editable->setEditable(true);
    editable->addItems({QStringLiteral("one"), QStringLiteral("two")});
    auto* readOnly = add(new QLineEdit(QStringLiteral("fixed")));
    readOnly->setReadOnly(true);
    QStringList edited;
    // QLineEdit emits textEdited for a user's edits and not for setText(), so the recorded steps
    // show that the text came in through the keyboard path.
    QObject::connect(line, &QLineEdit::textEdited, [&](const QString& text) { edited << text; });
    show();

    EXPECT_EQ(typeText(line, QStringLiteral("new")), "");
    EXPECT_EQ(line->text(), "new");
    EXPECT_EQ(edited, QStringList({"n", "ne", "new"}));  // typed key by key, the old text selected away
    // The line break in the given text becomes a new line in the memo, and both old lines are
    // gone.
    EXPECT_EQ(typeText(memo, QStringLiteral("a\nb")), "");
    EXPECT_EQ(memo->toPlainText(), "a\nb");
    EXPECT_EQ(typeText(spin, QStringLiteral("345")), "");
    EXPECT_EQ(spin->value(), 345);
    EXPECT_EQ(typeText(editable, QStringLiteral("three")), "");
    EXPECT_EQ(editable->currentText(), "three");
    // An empty text clears the field.
    EXPECT_EQ(typeText(line, QString()), "");
    EXPECT_EQ(line->text(), "");
    // A read-only field is refused with a reason, and its text stays as it was.
    EXPECT_EQ(typeText(readOnly, QStringLiteral("x")), "QLineEdit is read-only");
    EXPECT_EQ(readOnly->text(), "fixed");
    // The button is added after show(), so it is not yet on screen when typeText() is called.
    EXPECT_EQ(typeText(add(new QPushButton), QStringLiteral("x")).contains("not shown"), true);
}

TEST_F(InputTest, ClicksReachOnlyAShownEnabledUncoveredWidget)
{
    auto* button = add(new QPushButton(QStringLiteral("Go")));
    auto* disabled = add(new QPushButton(QStringLiteral("Off")));
    disabled->setEnabled(false);
    auto* covered = add(new QPushButton(QStringLiteral("Under")));
    covered->setObjectName(QStringLiteral("under"));
    int clicks = 0;
    int offClicks = 0;
    int coveredClicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QObject::connect(disabled, &QPushButton::clicked, [&] { ++offClicks; });
    QObject::connect(covered, &QPushButton::clicked, [&] { ++coveredClicks; });
    show();
    // Created after show() and outside the layout, so it needs its own geometry and its own
    // show(). As the youngest sibling it is stacked above the button.
    auto* lid = new QLineEdit(window.get());  // a sibling laid over the button, as a misplaced field would be
    lid->setObjectName(QStringLiteral("lid"));
    // The button's geometry is read after show(), when the layout has already placed it.
    lid->setGeometry(covered->geometry());
    lid->show();

    EXPECT_EQ(click(button), "");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(click(disabled), "QPushButton is disabled");
    EXPECT_EQ(click(covered), "QLineEdit \"lid\" lies over QPushButton \"under\" there");
    // The point is relative to the button, so x = -1 is one pixel to the left of its edge.
    EXPECT_EQ(click(button, QPoint(-1, 5)).contains("outside"), true);
    // The refused clicks reached neither the disabled button nor the covered one, and the first
    // button still counts its single click.
    EXPECT_EQ(offClicks + coveredClicks, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, FocusTabsToAControlThatAClickWouldWork)
{
    auto* edit = add(new QLineEdit);
    auto* combo = add(new QComboBox);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    show();
    ASSERT_EQ(click(edit), "");
    // A click on the combo would open its list, so the focus has to get there another way. The
    // closed list two lines below tells the two apart.
    EXPECT_EQ(focus(combo), "");
    EXPECT_TRUE(combo->hasFocus());
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(focus(edit), "");  // an edit is focused by a click
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(InputTest, PickingAComboItemCommitsItBeforeActivatedEitherWay)
{
    auto* edit = add(new QLineEdit);
    auto* combo = add(new ObservedCombo);
    // With 100 items the list is longer than its popup, so picks such as item 80 and item 99 have
    // to be reached by scrolling or by many key steps.
    for (int i = 0; i < 100; ++i) combo->addItem(QStringLiteral("item %1").arg(i));
    QObject::connect(combo, &QComboBox::activated, [combo](int index) {
        combo->events << QStringLiteral("activated %1 current %2").arg(index).arg(combo->currentIndex());
    });
    show();

    struct Case {
        PickBy by;
        const char* item;
    };
    // The picks jump far down and back up, from the initial item 0 to 80, 3, 0 and 99, and
    // alternate between mouse and keys. Each one therefore changes the current item.
    for (const Case& c : {Case{PickBy::Mouse, "item 80"}, Case{PickBy::Keys, "item 3"},
                          Case{PickBy::Mouse, "item 0"}, Case{PickBy::Keys, "item 99"}}) {
        ASSERT_EQ(click(edit), "");  // each pick starts away from the combo
        combo->events.clear();
        const QString item = QString::fromUtf8(c.item);
        const int index = combo->findText(item);
        EXPECT_EQ(pickComboItem(combo, item, c.by), "") << c.item;
        EXPECT_EQ(combo->currentIndex(), index) << c.item;
        EXPECT_FALSE(combo->view()->isVisible()) << c.item;
        // The list closes before the item is committed: a close-up handler sees the old item.
        ASSERT_EQ(combo->events.size(), 2) << combo->events.join(", ").toStdString();
        EXPECT_TRUE(combo->events[0].startsWith("closeUp")) << c.item;
        // Both %1 markers take the same index, so the combo's current index must already be the
        // new one when activated is emitted.
        EXPECT_EQ(combo->events[1], QStringLiteral("activated %1 current %1").arg(index));
    }
    // The first 23 characters run up to and including the space after "items:". What follows them
    // is not compared.
    EXPECT_EQ(pickComboItem(combo, QStringLiteral("none")).left(23), "no item \"none\"; items: ");
}

TEST_F(InputTest, GridCellsAreScrolledToAndClicked)
{
    QStandardItemModel model(200, 20);
    for (int r = 0; r < 200; ++r)
        for (int c = 0; c < 20; ++c) model.setItem(r, c, new QStandardItem(QStringLiteral("%1,%2").arg(r).arg(c)));
    for (int c = 0; c < 20; ++c) model.setHeaderData(c, Qt::Horizontal, QStringLiteral("Col %1").arg(c));
    auto* view = add(new QTableView);
    view->setModel(&model);
    // Without this a double click could open an editor on the cell.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Hiding column 1 and moving column 3 to the front makes the visual order 3, 0, 2, 4 and so
    // on. Column numbers in the calls stay those of the model.
    view->horizontalHeader()->setSectionHidden(1, true);
    view->horizontalHeader()->moveSection(3, 0);
    QModelIndex doubleClicked;
    QObject::connect(view, &QAbstractItemView::doubleClicked, [&](const QModelIndex& index) { doubleClicked = index; });
    show();

    EXPECT_EQ(clickCell(view, 150, 18), "");
    EXPECT_EQ(view->currentIndex(), model.index(150, 18));
    // Row 150 lies far below a window 300 px high, so the click had to scroll first; the double
    // click on row 2 then has to scroll back.
    EXPECT_GT(view->verticalScrollBar()->value(), 0);
    EXPECT_EQ(doubleClickCell(view, 2, 0), "");
    EXPECT_EQ(doubleClicked, model.index(2, 0));
    EXPECT_EQ(clickCell(view, 5, 1), "the cell is not shown (hidden row or column)");
    EXPECT_EQ(clickCell(view, 500, 0).contains("no cell at row 500"), true);

    const QStringList titles = headerTitles(view->horizontalHeader());
    // 20 columns less the hidden one.
    ASSERT_EQ(titles.size(), 19);
    EXPECT_EQ(titles.mid(0, 3), QStringList({"Col 3", "Col 0", "Col 2"}));
    // The result is the model's column number, 3, although the section is drawn first.
    EXPECT_EQ(sectionByTitle(view->horizontalHeader(), QStringLiteral("Col 3")), 3);
    EXPECT_EQ(sectionByTitle(view->horizontalHeader(), QStringLiteral("Col 1")), -1);  // hidden
    // Positive steps scroll down and negative ones up. One step back after three leaves the bar
    // lower than it was.
    EXPECT_EQ(wheel(view->viewport(), 3), "");
    const int down = view->verticalScrollBar()->value();
    EXPECT_GT(down, 0);
    EXPECT_EQ(wheel(view->viewport(), -1), "");
    EXPECT_LT(view->verticalScrollBar()->value(), down);
}

namespace {

// A widget whose context menu is shown and left open (popup) or run in its own loop (exec).
class MenuHolder : public QLineEdit {
public:
    MenuHolder(bool ownLoop) : ownLoop_(ownLoop)
    {
        // The items cover the cases that menuTexts() and pickMenuItem() must tell apart: a
        // mnemonic "&" that is not part of the text, a doubled "&&" that stands for one, a
        // separator, a disabled item and a hidden one.
        menu.addAction(QStringLiteral("&Localiza"), [this] { picked << QStringLiteral("Localiza"); });
        menu.addSeparator();
        menu.addAction(QStringLiteral("Saldo && Estoque"), [this] { picked << QStringLiteral("Saldo"); });
        menu.addAction(QStringLiteral("Excluir"))->setEnabled(false);
        menu.addAction(QStringLiteral("Hidden"))->setVisible(false);
    }
    QMenu menu;
    QStringList picked;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        // exec() returns only once the menu has closed, while popup() returns at once. A caller
        // can therefore hold an open menu only in the second case; in the first it has to act from
        // inside the menu's loop.
        if (ownLoop_) menu.exec(event->globalPos());
        else menu.popup(event->globalPos());
    }

private:
    bool ownLoop_;
};

} // namespace

TEST_F(InputTest, ContextMenusOpenByMouseOrKeysAndPickByClick)
{
    auto* shown = add(new MenuHolder(false));
    auto* looping = add(new MenuHolder(true));
    show();

    QString error;
    QMenu* menu = openContextMenu(shown, MenuBy::RightClick, {}, &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(menu, &shown->menu);
    // The separator and the hidden item are left out, and the disabled item is listed.
    EXPECT_EQ(menuTexts(menu), QStringList({"Localiza", "Saldo & Estoque", "Excluir"}));
    // The refusal leaves the menu open, so the next pick can use the same pointer.
    EXPECT_EQ(pickMenuItem(menu, QStringLiteral("Excluir")), "the menu item \"Excluir\" is disabled");
    EXPECT_EQ(pickMenuItem(menu, QStringLiteral("Saldo & Estoque")), "");
    EXPECT_EQ(shown->picked, QStringList({"Saldo"}));
    EXPECT_FALSE(shown->menu.isVisible());

    for (MenuBy by : {MenuBy::ShiftF10, MenuBy::MenuKey, MenuBy::RightClick}) {
        looping->picked.clear();
        // Starts as a non-empty text, so a callback that is not run makes the check on pickError
        // fail.
        QString pickError = "not run";
        // The callback picks while the menu's own loop is running. The pick closes the menu, which
        // ends that loop and lets withContextMenu() return.
        EXPECT_EQ(withContextMenu(looping, by, [&](QMenu* m) { pickError = pickMenuItem(m, QStringLiteral("Localiza")); }), "");
        EXPECT_EQ(pickError, "");
        EXPECT_EQ(looping->picked, QStringList({"Localiza"}));
    }
    // Left open, a menu running its own loop would hold the caller: it is closed and named.
    EXPECT_EQ(openContextMenu(looping, MenuBy::RightClick, {}, &error), nullptr);
    EXPECT_TRUE(error.contains("runs its own loop")) << error.toStdString();
    EXPECT_FALSE(looping->menu.isVisible());
    EXPECT_EQ(withContextMenu(add(new QPushButton), MenuBy::RightClick, [](QMenu*) {}).contains("not shown"), true);
}

// The flag is set by a timer, so the first wait can succeed only if events are processed while
// waiting. It needs about 20 ms of its 5000; the second condition does not come true and gives up
// after 30 ms.
TEST(WaitUntil, HoldsOrTimesOut)
{
    // This test has no fixture to create the application, which timers need.
    ensureApplication();
    bool flag = false;
    QTimer::singleShot(20, [&] { flag = true; });
    EXPECT_TRUE(waitUntil([&] { return flag; }, 5000));
    EXPECT_FALSE(waitUntil([] { return false; }, 30));
}
