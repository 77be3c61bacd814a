#pragma once
// What the driver does to a widget, through Qt's widget API only. Each returns an empty text when
// done, otherwise what stood in the way.
#include <QString>

class QWidget;

namespace host {

// Gives the widget the keyboard focus in its (activated) window.
void focusWidget(QWidget* widget);
// Replaces the text of an edit, memo, editable combo or spin box as typed text.
QString setWidgetText(QWidget* widget, const QString& text);
// Clicks a button (or presses and releases the mouse in the widget's middle).
QString clickWidget(QWidget* widget);
// Presses and releases a key ("Enter", "F2", "Ctrl+S", "a") in the focused widget.
QString sendKey(QWidget* widget, const QString& key);
// Picks an item of a combo by its text, as a pick with the mouse does.
QString chooseItem(QWidget* widget, const QString& item);
// A property as text: booleans "true"/"false", numbers without trailing zeros. Null when missing.
QString propertyText(QWidget* widget, const QString& property, bool* exists);

} // namespace host
