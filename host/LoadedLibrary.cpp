/*
 * Loads a shared library for the lifetime of the object and calls its exported C functions by
 * name.
 */
#include "host/LoadedLibrary.h"

#include <dlfcn.h>

namespace host {

LoadedLibrary::LoadedLibrary(const QString& path) : path_(path)
{
    // RTLD_NOW resolves the library's function references here, so an unresolved one fails the
    // load instead of a later call.
    handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw LibraryError(std::string("cannot load ") + path.toStdString() + ": " + dlerror());
}

LoadedLibrary::~LoadedLibrary()
{
    if (handle_) dlclose(handle_);
}

void* LoadedLibrary::symbol(const char* name) const
{
    void* fn = dlsym(handle_, name);
    if (!fn) throw LibraryError(path_.toStdString() + " has no export " + name);
    return fn;
}

void LoadedLibrary::dbSync(void* sessionHandle) const
{
    // The cast is unchecked: the export's real signature must match DBSyncFn.
    reinterpret_cast<DBSyncFn>(symbol("DBSync"))(nullptr, sessionHandle, nullptr);
}

void LoadedLibrary::libExit() const
{
    reinterpret_cast<LibExitFn>(symbol("LibExit"))();
}

void LoadedLibrary::entry(const QString& name, bool modal) const
{
    reinterpret_cast<EntryFn>(symbol(name.toLatin1().constData()))(nullptr, modal);
}

} // namespace host
