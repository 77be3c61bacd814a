#pragma once
// A fresh database file per test, reached through a "Data_Base" database component.
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/sqlite/SqliteConnection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace kwtest {

using namespace kw::data;

// Runs the action and expects it to fail with exactly that database message.
template <class Action>
void expectDatabaseError(Action&& action, const char* message)
{
    try {
        action();
        ADD_FAILURE() << "expected the error: " << message;
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), message);
    }
}

class DataFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on Data_Base; returns the rows it changed.
    long long exec(const QString& sql);
    // First column of the first row (natural form), null when no row.
    QVariant scalar(const QString& sql);
    // A query on Data_Base with the given text (not opened).
    std::unique_ptr<Query> query(const QString& sql);
    // A second, independent connection to the same file.
    std::shared_ptr<kw::data::sqlite::SqliteConnection> otherConnection();
    // Rows of a table counted through a second connection (what is committed).
    int committedCount(const QString& table);

    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<Database> db_;
};

} // namespace kwtest
