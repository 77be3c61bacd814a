/*
 * Resolves object names to live widgets by scanning the application's widgets and ranking the
 * matches, and finds the message box or item view an action needs. Nothing is cached, so each call
 * sees the windows as they are at that moment.
 */
#include "host/WidgetFinder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>

namespace host {

namespace {

// Climbs past the first window, so a widget in a dialog is also found under the name of the
// dialog's parent window.
bool insideWindowNamed(const QWidget* widget, const QString& windowName)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->isWindow() && w->objectName() == windowName) return true;
    return false;
}

// The lower rank wins: modal window 0, active window 1, otherwise visible 2 and hidden 3.
int preference(const QWidget* widget)
{
    const QWidget* window = widget->window();
    if (window == QApplication::activeModalWidget()) return 0;
    if (window == QApplication::activeWindow()) return 1;
    return widget->isVisible() ? 2 : 3;
}

} // namespace

QWidget* findWidget(const QString& name)
{
    // Splits at the last dot: "Main.edName" looks for "edName" inside window "Main".
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString own = dot < 0 ? name : name.mid(dot + 1);
    const QString windowName = dot < 0 ? QString() : name.left(dot);
    QWidget* best = nullptr;
    // One above the worst rank, so any match beats it; among equal ranks the first one found
    // stays.
    int bestRank = 4;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() != own) continue;
        if (!windowName.isEmpty() && !insideWindowNamed(widget, windowName)) continue;
        const int rank = preference(widget);
        if (rank < bestRank) {
            best = widget;
            bestRank = rank;
        }
    }
    return best;
}

QMessageBox* openMessageBox()
{
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return box;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
    return nullptr;
}

QAbstractItemView* itemViewOf(QWidget* widget)
{
    if (!widget) return nullptr;
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) return view;
    return widget->findChild<QAbstractItemView*>();
}

QString describeWidget(const QWidget* widget)
{
    if (!widget) return QStringLiteral("nothing");
    return QStringLiteral("%1 (%2%3)")
        .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()),
             widget->isVisible() ? QString() : QStringLiteral(", hidden"));
}

} // namespace host
