#pragma once
// A deliverable loaded with dlopen (RTLD_LOCAL): its exports looked up by name. The host never
// touches an object of the library's classes; it only calls these C functions.
#include <QString>

#include <stdexcept>

namespace host {

struct LibraryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class LoadedLibrary {
public:
    using DBSyncFn = void (*)(void*, void*, void*);
    using LibExitFn = void (*)();
    using EntryFn = void (*)(void*, bool);

    // Loads the library (its start-up block runs here); raises LibraryError when it cannot.
    explicit LoadedLibrary(const QString& path);
    // Unloads it (LibExit is the caller's business, before).
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    // An exported function; raises LibraryError when the library has no such export.
    void* symbol(const char* name) const;

    void dbSync(void* sessionHandle) const;
    void libExit() const;
    void entry(const QString& name, bool modal) const;

private:
    QString path_;
    void* handle_ = nullptr;
};

} // namespace host
