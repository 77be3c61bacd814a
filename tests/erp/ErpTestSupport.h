#pragma once
// Helpers of the ERP stand-in's tests: statements in the ERP's dialect on a raw session.
#include "erp/testing/TestDatabase.h"
#include "platform/data/Variant.h"

#include <string>

struct sqlite3;

namespace erptest {

using kw::data::Variant;

// First column of the first row of an Oracle-dialect query (null when no row).
Variant scalar(sqlite3* db, const std::string& oracleSql);
// Runs an Oracle-dialect statement or anonymous block.
void run(sqlite3* db, const std::string& oracleSqlOrBlock);
// The database's message of a failing statement ("" when it succeeds).
std::string errorOf(sqlite3* db, const std::string& oracleSqlOrBlock);

} // namespace erptest
