#pragma once
// Widgets need an application object; tests of the shell make one on first use.
#include <QApplication>

inline void ensureTestApplication()
{
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "shell_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}
