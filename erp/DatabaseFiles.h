#pragma once
// Internal to erp/: the files of a database set as plain SQLite connections, before any session
// set-up (no schemas attached, no routines).
#include "platform/common/Namespace.h"

#include <string>

struct sqlite3;

KW_NS_BEGIN
namespace erp {

// Schemas whose objects live in the main file.
inline constexpr const char* kMainSchemas[] = {"KORVO", "SYS"};

// The DDL text of a schema (erp/schema/<name>.sql); DatabaseError when there is none.
const char* schemaDdl(const std::string& name);
// Runs a script of statements; the first failure raises DatabaseError.
void execScript(sqlite3* db, const std::string& sql);
// Opens one file with the given SQLite flags, busy timeout and extended result codes set.
sqlite3* openRaw(const std::string& path, int flags);

} // namespace erp
KW_NS_END
