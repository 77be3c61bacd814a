#pragma once
// The library's application object: a hidden window of the library's own that owns the start-up
// objects and every screen the library shows. The host's QApplication runs the event loop; this
// object only keeps the library's windows together, so that LibExit can close and free them all
// before the library's code is unloaded.
#include "platform/common/Namespace.h"

#include <QList>

class QObject;
class QWidget;

KW_NS_BEGIN

// The application object (made on first use; null never).
QWidget* Application();

// Makes a top-level widget made without an owner a window of the application object, so that it
// is freed with the library's windows. A widget that has an owner is left as it is.
void adoptLibraryWindow(QWidget* window);

// Hides and frees every window of the application object (a modeless screen included) except the
// given ones (the start-up objects, which LibExit frees in their own order). No close handler
// runs: the library is going away.
void freeLibraryScreens(const QList<QObject*>& except);

// Frees the application object with whatever it still owns.
void freeApplication();

KW_NS_END
