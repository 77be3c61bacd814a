#pragma once
// One connection to the ERP's database, in the ERP's Oracle dialect, as the dataset layer sees it:
// statements run, rows read through cursors, transactions. A database engine's driver implements it
// (the embedded engine's: platform/data/sqlite/SqliteConnection.h); nothing here names an engine
// type, so another engine needs no change in the callers.
//
// Transactions follow the database's autocommit mode: outside an explicit transaction each
// statement commits on its own, and whether a transaction is open is asked of the engine (a block
// or a server procedure may COMMIT).
#include "platform/data/Cursor.h"
#include "platform/data/Variant.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

KW_NS_BEGIN
namespace data {

// The parameters a statement holds, as a driver lets them be bound: by 1-based index, each with
// its name (without the ':'; empty for a positional one).
class ParameterBinding {
public:
    virtual ~ParameterBinding() = default;
    virtual int count() const = 0;
    virtual QString name(int index) const = 0;
    // Null, invalid and empty text bind as NULL (the ERP's database treats '' as NULL); dates as
    // the dialect's day numbers, a time of day as a day fraction; bool as 0/1.
    virtual void bind(int index, const Variant& value) = 0;
};

// Binds a statement's parameters (by the names the statement holds).
using StatementBinder = std::function<void(ParameterBinding&)>;
// Writes an out value of a block back into the named parameter.
using ParameterAssigner = std::function<void(const std::string& name, const Variant& value)>;

class Connection {
public:
    static constexpr int kDefaultBusyTimeoutMs = 2000;

    virtual ~Connection() = default;

    virtual void setBusyTimeout(int ms) = 0;

    // Checks one statement against the database (errors surface before it runs); it stays
    // prepared for its run.
    virtual void check(const QString& oracleSql) = 0;

    // Runs a statement (DML, DDL), a script of them or an anonymous block; returns the rows it
    // changed. Out values of a block go to assign.
    virtual long long execute(const QString& oracleSql, const StatementBinder& bind, const ParameterAssigner& assign = {}) = 0;

    // The rows of a SELECT, fetched as the caller reads them, with totals over the whole result
    // computed in the same pass (Cursor.h). The statement stays in use until the cursor goes.
    virtual std::unique_ptr<Cursor> openCursor(const QString& oracleSql, const StatementBinder& bind,
                                               const std::vector<TotalRequest>& totals = {}) = 0;

    // Whether the text is an anonymous block (run by the block runner, not prepared).
    static bool isAnonymousBlock(const QString& oracleSql);

    virtual bool inTransaction() const = 0;
    virtual void startTransaction() = 0;
    virtual void commit() = 0;    // nothing when no transaction is open
    virtual void rollback() = 0;  // nothing when no transaction is open

    // A savepoint makes a group of statements all-or-nothing inside or outside a transaction
    // (outside one it opens one that releaseSavepoint commits).
    virtual void savepoint(const char* name) = 0;
    virtual void releaseSavepoint(const char* name) = 0;     // nothing when the transaction already ended
    virtual void rollbackToSavepoint(const char* name) = 0;  // undoes and releases; nothing when it ended

    // Drops every prepared statement kept for reuse and not in use.
    virtual void clearStatementCache() = 0;

    // The connection to the same database that a session handle carries (Database::bindHandle);
    // it is never closed here. Nothing when the handle's engine is not this build's.
    static std::shared_ptr<Connection> fromSessionHandle(void* engineConnection);
    // Whether this connection is the one a session handle carries.
    virtual bool isSessionOf(const void* engineConnection) const = 0;
};

} // namespace data
KW_NS_END
