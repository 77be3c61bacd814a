#pragma once
// The database session handle that the host hands to DBSync. It is a plain C structure, so that no
// module ever touches another module's C++ objects: the host owns the SQLite connection and the
// libraries wrap the raw connection in a dataset-layer connection of their own (not owning it).
#include <cstdint>

extern "C" {

enum : std::uint32_t {
    KW_SESSION_HANDLE_MAGIC = 0x4B57534Eu,  // "KWSN"
    KW_SESSION_HANDLE_VERSION = 1u,
};

struct KwSessionHandle {
    std::uint32_t magic;       // KW_SESSION_HANDLE_MAGIC for a live handle, 0 once closed
    std::uint32_t version;     // KW_SESSION_HANDLE_VERSION
    const char* sessionName;   // the session that owns the handle ("Default" for the host's session)
    void* db;                  // the engine's open connection (the embedded engine's sqlite3*), already set
                               // up by the ERP stand-in (schemas, functions)
    const char* databasePath;  // main database file of the connection
};

}
