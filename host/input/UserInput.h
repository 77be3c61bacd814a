#pragma once
// Acting on widgets as a user does. Every action is a real input event: a mouse press/release at a
// point of a window, a wheel turn, a key press/release to the window that holds the keyboard focus. The
// events enter through Qt's window-system layer, so what a user's input meets meets them too: shortcuts,
// event filters, the form's key preview, a pop-up that closes on a click outside it, focus on click,
// double-click detection, and a widget lying over the one aimed at.
//
// Pure Qt on purpose: the host drives widgets of a loaded library whose classes it cannot see, and
// the tests use the same routines. Nothing here sets a widget's state through its API.
//
// Conventions:
// - An action returns an empty text when done, otherwise what stood in the way, worded for a test
//   failure or the host's script log ("it is disabled", "no item \"X\"; items: A | B").
// - A point is in the widget's own coordinates; a null point means the widget's centre.
// - No action sleeps: what follows an input is run by processing events; to wait for an outcome
//   (a window shown, rows fetched), use waitUntil.
#include <QKeyCombination>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAbstractItemView;
class QComboBox;
class QHeaderView;
class QMenu;
class QModelIndex;
class QWidget;

namespace userinput {

// ---- Waiting -------------------------------------------------------------------------------------

// Processes events until the condition holds or the timeout passes; true when it holds. The condition
// is checked first, so a condition already true costs nothing.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Runs what is pending now: posted events and deferred deletes (a closed form freeing itself).
void settle();

// ---- Mouse ---------------------------------------------------------------------------------------

// Press and release of the left button. Fails when the widget is hidden or disabled, or when another
// widget lies over the point (the click would land on that one). An inactive window is activated
// first, as the window manager does on a click.
QString click(QWidget* widget, QPoint at = {}, Qt::KeyboardModifiers modifiers = {});
QString doubleClick(QWidget* widget, QPoint at = {});
QString rightClick(QWidget* widget, QPoint at = {});
// Moves the mouse (no button held) to the point: hover effects, a drop-down list's current item.
QString hover(QWidget* widget, QPoint at = {});
// Turns the wheel over the widget by whole notches: positive scrolls down (or right), negative up.
QString wheel(QWidget* widget, int notches, Qt::Orientation orientation = Qt::Vertical, QPoint at = {});

// ---- Keyboard ------------------------------------------------------------------------------------

// A key by its name as written on the keyboard: "Enter", "Escape", "F2", "Ctrl+S", "Shift+F10",
// "Menu", "Right", "PgDown", "a", "/". "Enter" is the main keyboard's Return key (the key a clerk
// presses); "KeypadEnter" is the keypad's. Empty when the name is unknown.
std::optional<QKeyCombination> parseKey(const QString& name);
// Presses and releases the key in the widget that has the keyboard focus (the open pop-up's focus
// when one is open), as the keyboard does. Fails when no widget has the focus.
QString pressKey(const QString& name);
QString pressKey(QKeyCombination key);
// Each character as its key press and release to the focused widget.
QString typeChars(const QString& text);
// Brings the keyboard focus to the widget as a user does: a click where a click only focuses (an edit),
// otherwise Tab through the window's focus chain (a combo or a button, which a click would work).
QString focus(QWidget* widget);
// Replaces the text of an edit (line edit, memo, editable combo, spin box) as a user does: focuses it,
// selects its whole text by keys (Home, Shift+End; Ctrl+Home, Ctrl+Shift+End in a memo) and types the
// text; an empty text deletes the selection. Fails on a read-only edit.
QString typeText(QWidget* widget, const QString& text);

// ---- Drop-down lists -----------------------------------------------------------------------------

enum class PickBy {
    Mouse,  // click the combo, move to the item in the list (scrolling it by the wheel), click it
    Keys,   // focus the combo (Tab), Alt+Down, arrow keys to the item, Enter
};
// Picks the item whose text is `text` from the combo's drop-down list, opened as a user opens it.
QString pickComboItem(QComboBox* combo, const QString& text, PickBy by = PickBy::Mouse);

// ---- Item views (grids, lists, trees) ------------------------------------------------------------

// Scrolls the view by wheel turns until the cell lies whole in its viewport (or as much of it as fits).
QString scrollToCell(QAbstractItemView* view, int row, int column);
// The cell's centre in the view's viewport, after scrolling it into view; empty when it cannot be shown.
std::optional<QPoint> cellCentre(QAbstractItemView* view, int row, int column, QString* error = nullptr);
QString clickCell(QAbstractItemView* view, int row, int column, Qt::KeyboardModifiers modifiers = {});
QString doubleClickCell(QAbstractItemView* view, int row, int column);
// Titles of the header's shown sections in the order they are shown.
QStringList headerTitles(const QHeaderView* header);
// The logical index of the shown section titled `title`, or -1.
int sectionByTitle(const QHeaderView* header, const QString& title);

// ---- Context menus -------------------------------------------------------------------------------

enum class MenuBy { RightClick, ShiftF10, MenuKey };
// The pop-up menu open now (the innermost one), or null.
QMenu* openMenu();
// Runs `act` on the context menu that the widget shows for the input: a right click at the point, or
// Shift+F10 / the Menu key with the focus on the widget (brought there by focus() when elsewhere).
// Works whether the menu is shown and returns at once or runs its own loop until closed; in the
// latter case `act` must close it (pick an action or press Escape). Fails when no menu opens.
QString withContextMenu(QWidget* widget, MenuBy by, const std::function<void(QMenu*)>& act, QPoint at = {});
// The context menu shown for the input and left open, for a menu that does not run its own loop
// (null with the reason in `error` otherwise; a menu that runs its own loop is closed again).
QMenu* openContextMenu(QWidget* widget, MenuBy by = MenuBy::RightClick, QPoint at = {}, QString* error = nullptr);
// Texts of the menu's shown actions, without accelerator marks; separators skipped.
QStringList menuTexts(const QMenu* menu);
// Clicks the shown, enabled action whose text (accelerator marks ignored) is `text`.
QString pickMenuItem(QMenu* menu, const QString& text);

} // namespace userinput
