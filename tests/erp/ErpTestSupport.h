#pragma once
// Helpers of the ERP stand-in's tests: statements in the ERP's dialect on a raw session.
#include "erp/testing/TestDatabase.h"
#include "platform/data/Variant.h"

#include <gtest/gtest.h>

#include <memory>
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

// A fresh demo database with a session of its administrator.
class AdminSessionTest : public ::testing::Test {
protected:
    kw::erp::testing::TestDatabase db;
    std::unique_ptr<kw::erp::ServerSession> admin = db.open(QString::fromLatin1(kw::erp::kDemoAdminUser));
    sqlite3* h() const { return admin->db(); }
};

} // namespace erptest
