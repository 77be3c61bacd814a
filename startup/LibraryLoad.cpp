// Runs the start-up block when the host loads the library. The deliverable links this object
// after all the library's code, so its initialiser runs once every unit of the library has been
// initialised. At unload, whatever LibExit did not free (the host skipped it) is freed while the
// library's code is still there.
#include "shell/LibraryApplication.h"
#include "startup/LibraryStartup.h"

#include <QApplication>

#include <cstdio>
#include <exception>

namespace {

struct LibraryLoad {
    LibraryLoad()
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            std::fputs("The library needs the host's QApplication before it is loaded.\n", stderr);
            return;
        }
        try {
            kw::InicializaBiblioteca();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Library start-up failed: %s\n", e.what());
        }
    }
    ~LibraryLoad()
    {
        if (QCoreApplication::instance()) kw::LibExit();
    }
};

const LibraryLoad load;

} // namespace
