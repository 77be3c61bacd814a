#pragma once
// Finding the widgets a script names, through Qt's own widget API only: object names, the active
// modal widget and the top-level widgets. A name "Window.child" asks for a child of the window
// with that object name.
#include <QString>

class QAbstractItemView;
class QMessageBox;
class QWidget;

namespace host {

// The widget with that name: in the active modal widget first, then in the active window, then in
// any visible window; a hidden widget only when no visible one has the name. Null when none.
QWidget* findWidget(const QString& name);

// The open message box: the active modal widget when it is one, otherwise any visible box.
QMessageBox* openMessageBox();

// The item view of a grid: the widget itself or the first item view inside it.
QAbstractItemView* itemViewOf(QWidget* widget);

// "Name (Class)" of a widget, for failure reports.
QString describeWidget(const QWidget* widget);

} // namespace host
