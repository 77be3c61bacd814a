// The functions the host looks up by name in the deliverable (both libraries share these; each
// library adds its entry export). They forward to the library's shell; an exception leaves them
// to the host, which catches std::exception at the call.
#include "startup/LibraryStartup.h"

#include "shell/DataModuleLibrary.h"

#include <stdexcept>

#define KW_EXPORT extern "C" __attribute__((visibility("default")))

KW_EXPORT void DBSync(void* /*ignored*/, void* handle, void* /*ignored*/)
{
    if (!kw::DataModule_Library)
        throw std::runtime_error("The library was not started: the host must create its QApplication before loading it.");
    kw::DBSync(handle);
}

KW_EXPORT void LibExit()
{
    kw::LibExit();
}
