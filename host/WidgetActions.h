#pragma once
// What the driver does to a widget beyond single inputs, each made of real input events (see
// host/input/UserInput.h). Each returns an empty text when done, otherwise what stood in the way.
#include <QPoint>
#include <QString>

class QAbstractButton;
class QAbstractItemView;
class QTabWidget;
class QWidget;

namespace host {

// The widget that takes the keys meant for a named one: itself, or, when it takes no focus (a
// grid's frame), its focus proxy or the item view inside it.
QWidget* keyboardTarget(QWidget* widget);
// True when the keyboard focus is on the widget or inside it.
bool holdsFocus(const QWidget* widget);
// Where a user clicks the widget, in its coordinates: a check box or radio button on its indicator
// (its middle may lie beside its text), anything else in its middle (a null point).
QPoint clickPoint(QWidget* widget);
// Brings the focus to the widget when it is elsewhere (as a user does), then presses the key.
QString pressKeyIn(QWidget* widget, const QString& key);
// Moves a grid's current row to a top-level row: a click on the row's first shown cell when the focus
// is elsewhere, then page and arrow keys.
QString focusRow(QWidget* grid, int row);
// Turns the wheel over the view: "left", "right", "up" or "down" by a number of notches, or "end"
// (to the scroll bar's end in that direction).
QString scrollView(QAbstractItemView* view, const QString& direction, const QString& amount);
// The index of the shown tab whose caption (its "&" marks aside) is the text; -1 when none.
int shownTab(const QTabWidget* pages, const QString& caption);
// The captions of the shown tabs, " | " between them.
QString shownTabCaptions(const QTabWidget* pages);
// The shown, enabled or not, item of a group (a radio group's buttons, or any buttons inside the
// widget) whose caption, its "&" marks aside, is the text; null when none.
QAbstractButton* shownItem(const QWidget* group, const QString& caption);
// The captions of the group's shown items, " | " between them.
QString shownItemCaptions(const QWidget* group);
// A property as text: booleans "true"/"false", numbers without trailing zeros. Null when missing.
QString propertyText(QWidget* widget, const QString& property, bool* exists);

} // namespace host
