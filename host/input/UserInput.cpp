/*
 * Acts on Qt widgets as a user would, by mouse, wheel and key events, and reports back in text: an
 * empty string means done, anything else says what stood in the way. Mouse input goes through one
 * routine that checks the widget is shown, enabled and uncovered at the point, and keys go to
 * whichever window holds the keyboard at that moment. Cells, combo boxes and menus are built on
 * these, scrolling or opening lists first and waiting on the event loop for the effect. Everything
 * depends on the application's current focus, active window and pop-up, so the order of inputs
 * matters.
 */
#include "host/input/UserInput.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

namespace userinput {

namespace {

// Gives the class and, when there is one, the object name, as in QLineEdit "edName".
QString describe(const QWidget* widget)
{
    const QString name = widget->objectName();
    const QString type = QString::fromLatin1(widget->metaObject()->className());
    return name.isEmpty() ? type : QStringLiteral("%1 \"%2\"").arg(type, name);
}

// hasFocus follows focus proxies, which covers a widget whose proxy is not one of its children.
bool holdsFocus(const QWidget* widget)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == widget || widget->isAncestorOf(focused) || widget->hasFocus());
}

// The window manager activates a window that is clicked; a pop-up takes input without activation.
void activate(QWidget* window)
{
    if (QApplication::activePopupWidget() || window->isActiveWindow() || window->windowType() == Qt::Popup)
        return;
    window->activateWindow();
    // Where the platform does not activate the window within 200 ms, Qt is told directly, so that
    // focus handling still works.
    if (!waitUntil([window] { return window->isActiveWindow(); }, 200))
        QApplication::setActiveWindow(window);
}

// Visible here is Qt's sense of shown; a widget scrolled away or covered by another passes and is
// dealt with in mouse.
QString checkReachable(const QWidget* widget)
{
    if (!widget) return QStringLiteral("no widget");
    if (!widget->isVisible()) return QStringLiteral("%1 is not shown").arg(describe(widget));
    if (!widget->isEnabled()) return QStringLiteral("%1 is disabled").arg(describe(widget));
    return {};
}

// Shared by clicks, double clicks and moves. The event is given to the window, not the widget, so
// Qt finds the receiver itself and pop-ups and mouse grabs behave as with a real mouse.
QString mouse(QTest::MouseAction action, QWidget* widget, QPoint at, Qt::MouseButton button,
              Qt::KeyboardModifiers modifiers)
{
    if (QString error = checkReachable(widget); !error.isEmpty()) return error;
    // A null point stands for the middle, so the corner (0, 0) itself cannot be asked for; (1, 0)
    // can.
    if (at.isNull()) at = widget->rect().center();
    if (!widget->rect().contains(at))
        return QStringLiteral("the point (%1, %2) lies outside %3").arg(at.x()).arg(at.y()).arg(describe(widget));
    QWidget* top = widget->window();
    QWidget* hit = top->childAt(widget->mapTo(top, at));
    if (!hit) hit = top;
    // The widget's own children may take the event, such as the line edit inside a spin box. Any
    // other widget at that point would receive the click instead, so it is reported.
    if (hit != widget && !widget->isAncestorOf(hit))
        return QStringLiteral("%1 lies over %2 there").arg(describe(hit), describe(widget));
    // Merely moving the mouse does not activate a window.
    if (action != QTest::MouseMove) activate(top);
    QWindow* handle = top->windowHandle();
    if (!handle) return QStringLiteral("the window of %1 is not shown").arg(describe(widget));
    QTest::mouseEvent(action, handle, button, modifiers, handle->mapFromGlobal(widget->mapToGlobal(at)));
    return {};
}

// Where the keyboard's events go: a grabber, else the open pop-up, else the focused widget's window.
QWindow* keyWindow()
{
    // Asked anew for each key, because a key can open or close a pop-up or move the focus.
    QWidget* target = QWidget::keyboardGrabber();
    if (!target) target = QApplication::activePopupWidget();
    if (!target) target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    return target ? target->window()->windowHandle() : nullptr;
}

// Qt's key codes for Latin-1 letters are their upper-case code points: 'a' (0x61) gives 0x41 and
// 'é' (0xE9) gives 0xC9. Characters above 0xFF have no such code and give Key_unknown; typeChars
// still sends them as the event's text.
Qt::Key keyForChar(QChar c)
{
    switch (c.unicode()) {
    case '\n':
    case '\r': return Qt::Key_Return;
    case '\t': return Qt::Key_Tab;
    case '\b': return Qt::Key_Backspace;
    default: break;
    }
    if (c.unicode() > 0xff) return Qt::Key_unknown;
    const QChar upper = c.toUpper();
    // The upper case of 'ÿ' lies outside Latin-1, so such a character keeps its own code.
    return Qt::Key(upper.unicode() <= 0xff ? upper.unicode() : c.unicode());
}

// The text a key event carries. It is empty with Ctrl, Alt or Meta, so an edit treats the key as a
// command and inserts nothing.
QString keyText(QKeyCombination key)
{
    if (key.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    const char ascii = QTest::keyToAscii(key.key());
    if (!ascii) {
        const int code = key.key();
        // Code 0xC9 gives "é", and "É" with Shift.
        if (code >= 0xa0 && code <= 0xff) {  // the Latin-1 keys: the key code is the upper-case letter
            const QChar c(code);
            return QString(key.keyboardModifiers() & Qt::ShiftModifier ? c : c.toLower());
        }
        return {};
    }
    const QChar c = QChar::fromLatin1(ascii);
    return QString((key.keyboardModifiers() & Qt::ShiftModifier) ? c.toUpper() : c);
}

// Modifiers must match exactly, so Ctrl+Shift+F10 is not a menu request.
bool asksForContextMenu(QKeyCombination key)
{
    return (key.key() == Qt::Key_Menu && key.keyboardModifiers() == Qt::NoModifier)
        || (key.key() == Qt::Key_F10 && key.keyboardModifiers() == Qt::ShiftModifier);
}

// Notes whether a key's delivery brought up a context menu (its event, or a menu shown directly).
class MenuWatch : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ContextMenu || (event->type() == QEvent::Show && qobject_cast<QMenu*>(watched)))
            seen = true;
        // The watcher just looks on: returning false lets the event travel on to its receiver.
        return false;
    }
};

// The desktop turns the Menu key and Shift+F10 into a request for the focused widget's context
// menu, at its text cursor, when the application did not open one on the key itself.
void requestContextMenu()
{
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) return;
    // A widget without a text cursor gives no valid rectangle, and one scrolled out of sight lies
    // outside the widget; both fall back to the middle.
    const QRect cursor = target->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint at = cursor.isValid() && target->rect().contains(cursor.center()) ? cursor.center() : target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), QApplication::keyboardModifiers());
    QApplication::sendEvent(target, &event);
}

// Sends press and release as a pair. Success means the key was delivered, not that the widget
// reacted; callers check the effect themselves.
QString sendKey(QKeyCombination key, const QString& text)
{
    QWindow* window = keyWindow();
    if (!window) return QStringLiteral("no widget has the keyboard focus");
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    MenuWatch watch;
    const bool menuKey = asksForContextMenu(key);
    // Installed on the application, the filter sees the events of every object, so it stays only
    // while this key is being delivered.
    if (menuKey) qApp->installEventFilter(&watch);
    QTest::sendKeyEvent(QTest::Press, window, key.key(), text, modifiers);
    // The press may have moved the focus to another window (a dialog shown): the release follows it.
    if (QWindow* after = keyWindow()) window = after;
    QTest::sendKeyEvent(QTest::Release, window, key.key(), text, modifiers);
    if (menuKey) {
        qApp->removeEventFilter(&watch);
        // Without this test a widget that opens its menu on the key itself would get a second
        // request.
        if (!watch.seen && !QApplication::activePopupWidget()) requestContextMenu();
    }
    return {};
}

// The edit inside a control whose text a user types.
QWidget* editorOf(QWidget* widget)
{
    // A combo box that is not editable has no editor, so typeText refuses it; its items are chosen
    // with pickComboItem.
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->isEditable() ? combo->lineEdit() : nullptr;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) return spin->findChild<QLineEdit*>();
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTextEdit*>(widget))
        return widget;
    return nullptr;
}

// Judges the editor kinds editorOf can return. A spin box has a read-only state of its own, which
// typeText tests separately.
bool isReadOnly(const QWidget* widget)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->isReadOnly();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(widget)) return memo->isReadOnly();
    if (auto* rich = qobject_cast<const QTextEdit*>(widget)) return rich->isReadOnly();
    return false;
}

// Whether a click on the widget does nothing but give it the focus.
QWidget* clickFocusTarget(QWidget* widget)
{
    QWidget* edit = editorOf(widget);
    if (!edit) return nullptr;
    return (edit->focusPolicy() & Qt::ClickFocus) ? edit : nullptr;
}

// Scroll direction that brings the span [from, to] inside [0, limit): -1, 0 or +1.
int direction(int from, int to, int limit)
{
    if (from < 0) return -1;
    if (from >= limit) return 1;
    // With a limit of 100, the span 90 to 110 asks for +1. The span 10 to 250 cannot fit at all,
    // so having its start in view is enough and the answer is 0.
    if (to >= limit && to - from < limit) return 1;
    return 0;
}

QScrollBar* scrollBarOf(QAbstractItemView* view, Qt::Orientation orientation)
{
    return orientation == Qt::Vertical ? view->verticalScrollBar() : view->horizontalScrollBar();
}

// Turns the wheel one notch at a time and measures the cell again after each, vertically first and
// then horizontally. It works this way because the distance a notch covers depends on the view.
QString scrollToIndex(QAbstractItemView* view, const QModelIndex& index)
{
    QWidget* viewport = view->viewport();
    int lastDown = 0;
    int lastRight = 0;
    for (int turn = 0; turn < 100000; ++turn) {
        const QRect cell = view->visualRect(index);
        // Qt gives an empty rectangle for an item it does not lay out, and no amount of scrolling
        // would change that.
        if (cell.isEmpty()) return QStringLiteral("the cell is not shown (hidden row or column)");
        const int down = direction(cell.top(), cell.bottom(), viewport->height());
        const int right = direction(cell.left(), cell.right(), viewport->width());
        // A step that overshoots back and forth: settle for the cell's centre in view.
        const bool flipped = (down && down == -lastDown) || (right && right == -lastRight);
        // If one notch moves further than the cell's surroundings allow, the direction flips from
        // +1 to -1 and back. Then a visible centre is accepted, since that is the point to be
        // clicked.
        if ((!down && !right) || (flipped && viewport->rect().contains(cell.center()))) return {};
        const Qt::Orientation orientation = down ? Qt::Vertical : Qt::Horizontal;
        const int notches = down ? down : right;
        QScrollBar* bar = scrollBarOf(view, orientation);
        const int before = bar->value();
        if (QString error = wheel(viewport, notches, orientation,
                                  QPoint(viewport->width() / 2, viewport->height() / 2));
            !error.isEmpty())
            return error;
        // An unmoved scroll bar means it is at its end or the wheel is ignored, and further turns
        // would repeat the same step.
        if (bar->value() == before) return QStringLiteral("the view does not scroll to the cell");
        lastDown = down;
        lastRight = right;
    }
    return QStringLiteral("the view does not scroll to the cell");
}

// Row and column count below the view's root index, which need not be the model's top level. The
// error pointer may be null.
QModelIndex cellIndex(QAbstractItemView* view, int row, int column, QString* error)
{
    const QModelIndex index = view->model() ? view->model()->index(row, column, view->rootIndex()) : QModelIndex();
    if (!index.isValid() && error)
        *error = QStringLiteral("no cell at row %1, column %2 of %3").arg(row).arg(column).arg(describe(view));
    return index;
}

// Reduces a menu text to what the user reads: "&Open\tCtrl+O" becomes "Open" and "A && B" becomes
// "A & B".
QString withoutMarks(QString text)
{
    text = text.section(QLatin1Char('\t'), 0, 0);
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            // Of a doubled mark the second is kept and the index moves past it, so it is not read
            // as a new mark.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) plain += text[++i];
            continue;
        }
        plain += text[i];
    }
    return plain;
}

QString comboItems(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items.join(QStringLiteral(" | "));
}

} // namespace

// The condition is tested before any event is handled and then again after each round, so it must
// bear being called many times. Handlers run during the wait, and widgets may change or be deleted
// meanwhile.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    if (condition()) return true;
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Objects given to deleteLater can stay pending through processEvents, so their deletion
        // is sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (condition()) return true;
        QThread::yieldCurrentThread();
    }
    // A last look, since the time may run out just as the condition comes true.
    return condition();
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Handles the events the deletions have caused.
    QCoreApplication::processEvents();
}

QString click(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers)
{
    return mouse(QTest::MouseClick, widget, at, Qt::LeftButton, modifiers);
}

QString doubleClick(QWidget* widget, QPoint at)
{
    return mouse(QTest::MouseDClick, widget, at, Qt::LeftButton, {});
}

QString rightClick(QWidget* widget, QPoint at)
{
    return mouse(QTest::MouseClick, widget, at, Qt::RightButton, {});
}

QString hover(QWidget* widget, QPoint at)
{
    return mouse(QTest::MouseMove, widget, at, Qt::NoButton, {});
}

// The wheel goes straight to the widget under the point, in one event for all notches: 3 notches
// give -360. An empty result does not prove that anything scrolled, which is why callers compare
// the scroll bar's value before and after.
QString wheel(QWidget* widget, int notches, Qt::Orientation orientation, QPoint at)
{
    if (QString error = checkReachable(widget); !error.isEmpty()) return error;
    if (at.isNull()) at = widget->rect().center();
    QWidget* top = widget->window();
    QWidget* target = top->childAt(widget->mapTo(top, at));
    if (!target) target = top;
    // The event carries coordinates of the widget that receives it, which may be a child of the
    // one named.
    const QPoint local = target->mapFrom(widget, at);
    // One notch is 120 eighths of a degree; turning towards the user (negative) scrolls down or right.
    const int delta = -120 * notches;
    const QPoint angle = orientation == Qt::Vertical ? QPoint(0, delta) : QPoint(delta, 0);
    QWheelEvent event(local, target->mapToGlobal(local), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    return {};
}

// Turns names such as "Ctrl+Shift+S" or "F5" into a key with modifiers. An unknown modifier or key
// name makes the whole text invalid.
std::optional<QKeyCombination> parseKey(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    // "Ctrl++" names the plus key: the key is what follows the last separating '+'.
    const qsizetype split = trimmed.size() < 2 ? -1 : trimmed.lastIndexOf(QLatin1Char('+'), trimmed.size() - 2);
    // In "Ctrl++" the search starts at the last character but one and finds the separator at index
    // 4, leaving "+" as the key. A lone "+" has no separator and is the key itself.
    const QString keyName = split < 0 ? trimmed : trimmed.mid(split + 1);
    Qt::KeyboardModifiers modifiers;
    if (split > 0) {
        for (const QString& part : trimmed.left(split).split(QLatin1Char('+'))) {
            const QString m = part.trimmed().toLower();
            if (m == u"ctrl" || m == u"control") modifiers |= Qt::ControlModifier;
            else if (m == u"shift") modifiers |= Qt::ShiftModifier;
            else if (m == u"alt") modifiers |= Qt::AltModifier;
            else if (m == u"meta") modifiers |= Qt::MetaModifier;
            else return std::nullopt;
        }
    }
    Qt::Key key = Qt::Key_unknown;
    const QString lower = keyName.toLower();
    // Case does not matter here: "s" and "S" both give Key_S, without Shift.
    if (keyName.size() == 1) key = keyForChar(keyName[0]);
    else if (lower == u"enter" || lower == u"return") key = Qt::Key_Return;
    else if (lower == u"keypadenter") {
        key = Qt::Key_Enter;
        modifiers |= Qt::KeypadModifier;
    } else if (lower == u"esc") key = Qt::Key_Escape;
    else {
        const QKeySequence sequence = QKeySequence::fromString(keyName, QKeySequence::PortableText);
        // The name must stand for exactly one key with no modifiers, as those were already taken
        // off above.
        if (sequence.count() == 1 && sequence[0].keyboardModifiers() == Qt::NoModifier) key = sequence[0].key();
    }
    if (key == Qt::Key_unknown) return std::nullopt;
    return QKeyCombination(modifiers, key);
}

QString pressKey(const QString& name)
{
    const std::optional<QKeyCombination> key = parseKey(name);
    if (!key) return QStringLiteral("unknown key \"%1\"").arg(name);
    // A single character is sent as written, so "A" types a capital although no Shift is held;
    // keyText would give "a".
    const QString single = name.trimmed().size() == 1 ? name.trimmed() : QString();
    return sendKey(*key, single.isEmpty() ? keyText(*key) : single);
}

QString pressKey(QKeyCombination key)
{
    return sendKey(key, keyText(key));
}

// Each character goes to whatever holds the keyboard at that moment, so the caller has to set the
// focus first.
QString typeChars(const QString& text)
{
    for (const QChar c : text) {
        // The Return key carries a carriage return as its text, not a line feed.
        const QString character = (c == QLatin1Char('\n')) ? QStringLiteral("\r") : QString(c);
        if (QString error = sendKey(QKeyCombination(keyForChar(c)), character); !error.isEmpty()) return error;
    }
    return {};
}

// Tries the cheapest way first: nothing when the focus is there already, then a click into a text
// editor, then Tab from widget to widget. Other controls are not clicked, because a click on them
// could do more than focus.
QString focus(QWidget* widget)
{
    if (QString error = checkReachable(widget); !error.isEmpty()) return error;
    activate(widget->window());
    if (holdsFocus(widget)) return {};
    if (QWidget* edit = clickFocusTarget(widget)) {
        if (QString error = click(edit); !error.isEmpty()) return error;
        if (holdsFocus(widget)) return {};
    }
    // Without Tab focus or a proxy, pressing Tab would travel through the window for nothing.
    if (!(widget->focusPolicy() & Qt::TabFocus) && !(widget->focusProxy()))
        return QStringLiteral("%1 takes no focus from the keyboard").arg(describe(widget));
    const QWidget* start = QApplication::focusWidget();
    for (int step = 0; step < 1000; ++step) {
        if (QString error = pressKey(QKeyCombination(Qt::Key_Tab)); !error.isEmpty()) return error;
        if (holdsFocus(widget)) return {};
        // Back where it began, the Tab chain has gone full circle without meeting the widget, or
        // Tab did not move the focus at all.
        if (QApplication::focusWidget() == start) break;
    }
    return QStringLiteral("Tab does not reach %1").arg(describe(widget));
}

// Replaces the whole text: everything is selected by keys and the typed characters overwrite the
// selection, so the edit's own validation and signals run as for a user.
QString typeText(QWidget* widget, const QString& text)
{
    if (QString error = checkReachable(widget); !error.isEmpty()) return error;
    QWidget* edit = editorOf(widget);
    if (!edit) return QStringLiteral("%1 takes no typed text").arg(describe(widget));
    if (isReadOnly(edit) || (qobject_cast<QAbstractSpinBox*>(widget) && static_cast<QAbstractSpinBox*>(widget)->isReadOnly()))
        return QStringLiteral("%1 is read-only").arg(describe(widget));
    if (QString error = focus(widget); !error.isEmpty()) return error;
    const bool memo = qobject_cast<QPlainTextEdit*>(edit) || qobject_cast<QTextEdit*>(edit);
    // In a multi-line edit Home and End stop at the line's ends; with Ctrl they reach the ends of
    // the text.
    const Qt::KeyboardModifiers line = memo ? Qt::ControlModifier : Qt::NoModifier;
    for (const QKeyCombination key : {QKeyCombination(line, Qt::Key_Home), QKeyCombination(line | Qt::ShiftModifier, Qt::Key_End)})
        if (QString error = pressKey(key); !error.isEmpty()) return error;
    // No character would overwrite the selection, so Delete clears it.
    if (text.isEmpty()) return pressKey(QKeyCombination(Qt::Key_Delete));
    return typeChars(text);
}

// Opens the list, brings the item into reach by mouse or arrow keys, picks it and then checks the
// combo's current index. With equal texts the first item is the target.
QString pickComboItem(QComboBox* combo, const QString& text, PickBy by)
{
    if (QString error = checkReachable(combo); !error.isEmpty()) return error;
    const int target = combo->findText(text, Qt::MatchExactly);
    if (target < 0) return QStringLiteral("no item \"%1\"; items: %2").arg(text, comboItems(combo));
    const QModelIndex item = combo->model()->index(target, combo->modelColumn(), combo->rootModelIndex());
    if (!(item.flags() & Qt::ItemIsEnabled)) return QStringLiteral("the item \"%1\" is disabled").arg(text);
    QAbstractItemView* list = combo->view();
    const auto listShown = [list] { return list->isVisible(); };

    if (by == PickBy::Mouse) {
        // Left null, the point means the combo's middle, which opens the list of a combo that is
        // not editable.
        QPoint at;
        if (combo->isEditable()) {  // the edit part takes the click: aim at the arrow
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = true;
            option.subControls = QStyle::SC_All;
            at = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo).center();
        }
        if (QString error = click(combo, at); !error.isEmpty()) return error;
        if (!waitUntil(listShown, 2000)) return QStringLiteral("the list of %1 does not open").arg(describe(combo));
        // A long list may open with the item out of sight, and a click needs it inside the
        // viewport.
        if (QString error = scrollToIndex(list, item); !error.isEmpty()) return error;
        const QPoint centre = list->visualRect(item).center();
        // The way there: the list marks the item under the mouse as its current one.
        if (QString error = hover(list->viewport(), QPoint(centre.x(), 1)); !error.isEmpty()) return error;
        if (QString error = hover(list->viewport(), centre); !error.isEmpty()) return error;
        if (QString error = click(list->viewport(), centre); !error.isEmpty()) return error;
    } else {
        if (QString error = focus(combo); !error.isEmpty()) return error;
        if (QString error = pressKey(QStringLiteral("Alt+Down")); !error.isEmpty()) return error;
        if (!waitUntil(listShown, 2000)) return QStringLiteral("the list of %1 does not open").arg(describe(combo));
        // From item 1 to item 4 this presses Down three times. It compares the row after each key,
        // so a list that stops moving ends the loop and is reported below.
        for (int step = 0; step <= combo->count() && list->currentIndex().row() != target; ++step) {
            const int before = list->currentIndex().row();
            if (QString error = pressKey(QKeyCombination(before < target ? Qt::Key_Down : Qt::Key_Up)); !error.isEmpty())
                return error;
            if (list->currentIndex().row() == before) break;
        }
        if (list->currentIndex().row() != target)
            return QStringLiteral("the arrow keys do not reach \"%1\" in the list").arg(text);
        if (QString error = pressKey(QKeyCombination(Qt::Key_Return)); !error.isEmpty()) return error;
    }
    if (!waitUntil([&] { return !list->isVisible(); }, 2000)) return QStringLiteral("the list stays open");
    // Catches a click or Return that closed the list without choosing, and a selection changed
    // again by the application.
    if (combo->currentIndex() != target)
        return QStringLiteral("the pick of \"%1\" did not take; the combo shows \"%2\"").arg(text, combo->currentText());
    return {};
}

// Scrolls the cell into view if need be and gives a point in viewport coordinates. The point holds
// until the view scrolls or its layout changes, so callers use it at once.
std::optional<QPoint> cellCentre(QAbstractItemView* view, int row, int column, QString* error)
{
    QString problem;
    const QModelIndex index = cellIndex(view, row, column, &problem);
    if (problem.isEmpty()) problem = scrollToIndex(view, index);
    if (!problem.isEmpty()) {
        if (error) *error = problem;
        return std::nullopt;
    }
    // The cell is clipped to the viewport first: one 900 pixels wide in a view of 300 has its own
    // centre at 449, out of sight, while the clipped part gives 149.
    return (view->visualRect(index) & view->viewport()->rect()).center();
}

QString scrollToCell(QAbstractItemView* view, int row, int column)
{
    QString error;
    // The point is not needed; cellCentre does the scrolling on the way to it.
    cellCentre(view, row, column, &error);
    return error;
}

QString clickCell(QAbstractItemView* view, int row, int column, Qt::KeyboardModifiers modifiers)
{
    QString error;
    const std::optional<QPoint> at = cellCentre(view, row, column, &error);
    return at ? click(view->viewport(), *at, modifiers) : error;
}

QString doubleClickCell(QAbstractItemView* view, int row, int column)
{
    QString error;
    const std::optional<QPoint> at = cellCentre(view, row, column, &error);
    return at ? doubleClick(view->viewport(), *at) : error;
}

// Titles come in the order on screen, which differs from the model's once columns have been moved.
QStringList headerTitles(const QHeaderView* header)
{
    QStringList titles;
    if (!header->model()) return titles;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            titles << header->model()->headerData(logical, header->orientation(), Qt::DisplayRole).toString();
    }
    return titles;
}

// Searches in screen order but returns the logical index, the one the cell functions take as their
// column, so it stays right after columns are moved. Hidden sections do not count, and -1 means no
// match.
int sectionByTitle(const QHeaderView* header, const QString& title)
{
    if (!header->model()) return -1;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)
            && header->model()->headerData(logical, header->orientation(), Qt::DisplayRole).toString() == title)
            return logical;
    }
    return -1;
}

// Null as well when the open pop-up is something else, such as a combo box's list.
QMenu* openMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Opens the menu by mouse or key and calls act on it once. If the menu runs its own loop, the
// input does not return before the menu closes, so act has to pick an item or close it.
QString withContextMenu(QWidget* widget, MenuBy by, const std::function<void(QMenu*)>& act, QPoint at)
{
    if (QString error = checkReachable(widget); !error.isEmpty()) return error;
    // Remembers a menu that is already open, so that it is not taken for the new one.
    const QPointer<QMenu> before = openMenu();
    bool acted = false;
    // A menu that runs its own loop shows up only inside the input's delivery: a timer finds it there.
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QMenu* menu = openMenu();
        if (acted || !menu || menu == before || !menu->isVisible()) return;
        // Marked and stopped before the call, because act may handle events itself and the timer
        // would otherwise fire into it again.
        acted = true;
        watcher.stop();
        act(menu);
    });
    watcher.start();
    QString error;
    if (by == MenuBy::RightClick) error = rightClick(widget, at);
    else if (error = focus(widget); error.isEmpty())
        error = pressKey(by == MenuBy::ShiftF10 ? QKeyCombination(Qt::ShiftModifier, Qt::Key_F10) : QKeyCombination(Qt::Key_Menu));
    // A menu shown without its own loop may appear after the input has returned, so the timer gets
    // up to two seconds more.
    if (error.isEmpty() && !waitUntil([&] { return acted; }, 2000))
        error = QStringLiteral("no menu opens on %1").arg(describe(widget));
    watcher.stop();
    return error;
}

// Hands back an open menu for later use, which works only if the menu does not block. The result
// is null on any problem, and the error text is optional.
QMenu* openContextMenu(QWidget* widget, MenuBy by, QPoint at, QString* error)
{
    const int level = QThread::currentThread()->loopLevel();
    QPointer<QMenu> shown;
    bool ownLoop = false;
    QString problem = withContextMenu(widget, by, [&](QMenu* menu) {
        // A loop level higher than at the start means the menu is running a loop of its own. It is
        // closed at once, otherwise the input would not return.
        if (QThread::currentThread()->loopLevel() > level) {
            ownLoop = true;
            menu->close();
        } else {
            shown = menu;
        }
    }, at);
    if (problem.isEmpty() && ownLoop)
        problem = QStringLiteral("the menu of %1 runs its own loop: act on it with withContextMenu").arg(describe(widget));
    if (error) *error = problem;
    // The guarded pointer turns null if the menu was deleted in the meantime.
    return problem.isEmpty() ? shown.data() : nullptr;
}

QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator() && action->isVisible()) texts << withoutMarks(action->text());
    return texts;
}

// Matches the text without shortcut marks, as menuTexts lists it, and takes the first visible item
// that fits.
QString pickMenuItem(QMenu* menu, const QString& text)
{
    if (!menu || !menu->isVisible()) return QStringLiteral("no menu is open");
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible() || withoutMarks(action->text()) != text) continue;
        if (!action->isEnabled()) return QStringLiteral("the menu item \"%1\" is disabled").arg(text);
        const QRect place = menu->actionGeometry(action);
        // The mouse enters at the item's left edge and moves to its middle, so the menu sees
        // movement and marks the item before the click.
        if (QString error = hover(menu, QPoint(place.left() + 1, place.center().y())); !error.isEmpty()) return error;
        if (QString error = hover(menu, place.center()); !error.isEmpty()) return error;
        return click(menu, place.center());
    }
    return QStringLiteral("no menu item \"%1\"; items: %2").arg(text, menuTexts(menu).join(QStringLiteral(" | ")));
}

} // namespace userinput
