#pragma once
// Sessions on the ERP database stand-in. The database is a set of SQLite files: the main file holds
// the KORVO and SYS objects and every other schema is a file beside it named after the schema
// ("erp.db" + "erp.KORVO_VEN.db" ...), attached under the schema's name. Files stay in rollback-
// journal mode, the only mode in which a transaction across attached files is atomic.
// This is what a deliverable carries of erp/: the in-process server of the connections it opens.
// Making databases and users is DatabaseAdmin.h (tools, host and tests only).
#include "platform/data/SessionHandle.h"
#include "platform/data/sqlite/ServerCatalog.h"

#include <QMap>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

KW_NS_BEGIN
namespace erp {

constexpr int kBusyTimeoutMs = 2000;

// Names of the schemas kept in attached files (KORVO_VEN, KORVO_FIN, ...).
const std::vector<std::string>& attachedSchemas();
// "dir/erp.db" + "KORVO_VEN" -> "dir/erp.KORVO_VEN.db".
std::string schemaFilePath(const std::string& mainPath, const std::string& schema);
// The main file and every schema file of a database.
std::vector<std::string> databaseFiles(const std::string& mainPath);

// Every server routine of the ERP (package functions and procedures, sequences, clock, rights).
const data::sqlite::ServerCatalog& serverCatalog();

// Opens a connection as the given user (who must exist in the user table) and sets it up: busy
// timeout, the dialect's builtins, attached schemas, journal mode, session tables, server routines,
// the session's user and, when given, its company. The caller owns the result (sqlite3_close_v2).
sqlite3* openConnection(const std::string& mainPath, const QString& user, std::optional<int> company = {});

// An open session with the handle the host passes to a library. Closing clears the handle's magic.
// The host's own session is named "Default"; another name makes a handle of a different session.
class ServerSession {
public:
    static std::unique_ptr<ServerSession> open(const std::string& mainPath, const QString& user,
                                               std::optional<int> company = {}, const std::string& sessionName = "Default");
    ~ServerSession();
    ServerSession(const ServerSession&) = delete;
    ServerSession& operator=(const ServerSession&) = delete;

    sqlite3* db() const { return db_; }
    KwSessionHandle* handle() { return &handle_; }
    const QString& user() const { return user_; }

private:
    ServerSession(sqlite3* db, std::string path, QString user, std::string sessionName);
    sqlite3* db_;
    std::string path_;
    std::string sessionName_;
    QString user_;
    KwSessionHandle handle_{};
};

// Login check of a user's password against the stored salted hash. Unknown user, a user without a
// password and a wrong password all answer false.
bool checkLogin(sqlite3* db, const QString& user, const QString& password);
// The connector of a connection a module opens by itself: parameters "SERVER NAME" (main file),
// "USER NAME", "PASSWORD" (names compared without regard to case). Checks the login, then opens as
// openConnection does. A failed login raises "ORA-01017: invalid username/password; logon denied".
sqlite3* connectWithParameters(const QMap<QString, QString>& params);

// The stand-in's clock: SYSDATE is the machine clock plus this many days (setting CLOCK_OFFSET_DAYS).
void setClockOffsetDays(sqlite3* db, double days);
double clockOffsetDays(sqlite3* db);

} // namespace erp
KW_NS_END
