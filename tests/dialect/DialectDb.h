#pragma once
// A temporary database with the dialect installed, and helpers that run Oracle-dialect SQL on it.
#include "platform/data/DatabaseError.h"
#include "platform/data/Variant.h"
#include "platform/data/sqlite/OracleTranslator.h"
#include "platform/data/sqlite/SqliteValue.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

class DialectDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        kw::data::sqlite::installBuiltins(db);
    }
    void TearDown() override { sqlite3_close(db); }

    // Runs one Oracle-dialect statement; returns the first column of the first row (null if none).
    kw::data::Variant value(const std::string& oracleSql)
    {
        const std::string sql = kw::data::sqlite::translateOracle(oracleSql);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw kw::data::DatabaseError(sqlite3_errmsg(db));
        const int rc = sqlite3_step(stmt);
        kw::data::Variant v;
        if (rc == SQLITE_ROW) v = kw::data::sqlite::variantFromColumn(stmt, 0);
        const std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw kw::data::DatabaseError(message);
        return v;
    }

    void exec(const std::string& oracleSql) { value(oracleSql); }

    // The database's message for a statement that must fail ("" when it did not fail).
    std::string errorOf(const std::string& oracleSql)
    {
        return errorMessage([&] { value(oracleSql); });
    }

    template <typename F>
    static std::string errorMessage(F&& action)
    {
        try {
            action();
        } catch (const kw::data::DatabaseError& e) {
            return e.what();
        }
        return {};
    }

    sqlite3* db = nullptr;
};
