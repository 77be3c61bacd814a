/*
 * Turns a main file and its schema files into one prepared SQLite connection. openConnection opens
 * the main file, prepareConnection adds builtins, attached schemas, session tables and routines,
 * and recordSessionUser writes the user's row; a throw on the way closes the connection.
 * ServerSession::open wraps the result in an owning object, while connectWithParameters first
 * checks the password on a separate connection. openConnection itself checks only that the user
 * exists and is active.
 */
#include "erp/ServerSession.h"

#include "erp/DatabaseFiles.h"
#include "erp/PasswordHash.h"
#include "erp/SchemaTexts.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/sqlite/OracleTranslator.h"

#include <sqlite3.h>

#include <filesystem>

KW_NS_BEGIN
namespace erp {

namespace {

using data::DatabaseError;
using data::sqlite::ServerContext;

const char* const kSessionSchema = "SESSION";

bool isMainSchema(const std::string& name)
{
    for (const char* s : kMainSchemas)
        if (name == s) return true;
    return false;
}

void attachSchemas(sqlite3* db, const std::string& mainPath)
{
    for (const std::string& schema : attachedSchemas()) {
        const data::Variant file = QString::fromStdString(schemaFilePath(mainPath, schema));
        ServerContext(db).exec("ATTACH DATABASE ?1 AS " + schema, std::span(&file, 1));
    }
    execScript(db, "PRAGMA journal_mode = DELETE");
    for (const std::string& schema : attachedSchemas())
        execScript(db, "PRAGMA " + schema + ".journal_mode = DELETE");
}

// Everything a fresh connection needs besides the files: dialect builtins, session tables, routines.
void prepareConnection(sqlite3* db, const std::string& mainPath)
{
    data::sqlite::installBuiltins(db);
    attachSchemas(db, mainPath);
    execScript(db, "PRAGMA foreign_keys = OFF");
    // Must precede recordSessionUser, which inserts into temp.KW_SESSION; temp tables belong to
    // one connection, so each new connection runs this again.
    execScript(db, schemaDdl(kSessionSchema));
    serverCatalog().install(db);
}

// Trims and uppercases the name before the lookup, so " admin " finds ADMIN. An unknown or
// inactive user raises the same error 1017 as a wrong password, and without a company
// CODIGO_EMPRESA is stored as null.
void recordSessionUser(sqlite3* db, const QString& user, std::optional<int> company)
{
    ServerContext ctx(db);
    const QString name = user.trimmed().toUpper();
    const data::Variant nameArg = name;
    const data::Variant uid = ctx.queryValue("SELECT USER_ID FROM main.KW_USER WHERE USERNAME = ?1 AND ATIVO = 1", std::span(&nameArg, 1));
    if (data::isNull(uid)) throw DatabaseError("ORA-01017: invalid username/password; logon denied", 1017);
    const data::Variant args[] = {name, uid, company ? data::Variant(*company) : data::Variant()};
    ctx.exec("INSERT INTO temp.KW_SESSION (USERNAME, USER_ID, CODIGO_EMPRESA) VALUES (?1, ?2, ?3)", args);
}

} // namespace

const char* schemaDdl(const std::string& name)
{
    for (const SchemaText& t : schemaTexts())
        if (name == t.schema) return t.ddl;
    throw DatabaseError("ERP schema text missing: " + name);
}

// Runs every statement in the text. When one fails, those before it keep their effect unless the
// script opened a transaction itself.
void execScript(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string message = err ? err : sqlite3_errmsg(db);
        // The message was copied above because this releases its buffer; a null pointer is
        // accepted.
        sqlite3_free(err);
        throw DatabaseError(message);
    }
}

// NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use it at the
// same time. The caller closes the result.
sqlite3* openRaw(const std::string& mainPath, int flags)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(mainPath.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        // A failed open usually still returns a handle, which has to be closed, and its error text
        // must be read before that. Closing null does nothing.
        sqlite3_close_v2(db);
        throw DatabaseError("cannot open ERP database " + mainPath + ": " + message, rc);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    return db;
}

// Built once, in schemaTexts() order, leaving out the main schemas and SESSION, which have no file
// of their own.
const std::vector<std::string>& attachedSchemas()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const SchemaText& t : schemaTexts())
            if (!isMainSchema(t.schema) && std::string(t.schema) != kSessionSchema) out.emplace_back(t.schema);
        return out;
    }();
    return names;
}

// Only the last extension moves to the end: "erp.v2.db" with KORVO_VEN gives
// "erp.v2.KORVO_VEN.db".
std::string schemaFilePath(const std::string& mainPath, const std::string& schema)
{
    const std::filesystem::path p(mainPath);
    return (p.parent_path() / (p.stem().string() + "." + schema + p.extension().string())).string();
}

std::vector<std::string> databaseFiles(const std::string& mainPath)
{
    std::vector<std::string> files{mainPath};
    for (const std::string& schema : attachedSchemas()) files.push_back(schemaFilePath(mainPath, schema));
    return files;
}

sqlite3* openConnection(const std::string& mainPath, const QString& user, std::optional<int> company)
{
    if (!std::filesystem::exists(mainPath)) throw DatabaseError("ERP database not found: " + mainPath);
    sqlite3* db = openRaw(mainPath, SQLITE_OPEN_READWRITE);
    try {
        prepareConnection(db, mainPath);
        recordSessionUser(db, user, company);
    } catch (...) {
        // Nobody else holds the handle yet, so a failed setup must close it here.
        sqlite3_close_v2(db);
        throw;
    }
    return db;
}

std::unique_ptr<ServerSession> ServerSession::open(const std::string& mainPath, const QString& user, std::optional<int> company,
                                                   const std::string& sessionName)
{
    sqlite3* db = openConnection(mainPath, user, company);
    // The name is normalised as in recordSessionUser, so user() matches the stored USERNAME. The
    // constructor is private, which rules out make_unique.
    return std::unique_ptr<ServerSession>(new ServerSession(db, mainPath, user.trimmed().toUpper(), sessionName));
}

// The handle points into path_ and sessionName_, so neither may change after this and the handle
// must not be used once the session is gone.
ServerSession::ServerSession(sqlite3* db, std::string path, QString user, std::string sessionName)
    : db_(db), path_(std::move(path)), sessionName_(std::move(sessionName)), user_(std::move(user))
{
    handle_.magic = KW_SESSION_HANDLE_MAGIC;
    handle_.version = KW_SESSION_HANDLE_VERSION;
    handle_.sessionName = sessionName_.c_str();
    handle_.db = db_;
    handle_.databasePath = path_.c_str();
}

ServerSession::~ServerSession()
{
    handle_.magic = 0;
    handle_.db = nullptr;
    sqlite3_close_v2(db_);
}

bool checkLogin(sqlite3* db, const QString& user, const QString& password)
{
    const data::Variant name = user.trimmed().toUpper();
    const auto rows = ServerContext(db).queryRows(
        "SELECT SALT, PASSWORD_HASH FROM main.KW_USER WHERE USERNAME = ?1 AND ATIVO = 1", std::span(&name, 1));
    // Column 1 is the hash: a null one means no password was set, and the login is refused before
    // verifyPassword runs.
    if (rows.empty() || data::isNull(rows[0][1])) return false;
    return verifyPassword(password, rows[0][0].toString(), rows[0][1].toString());
}

sqlite3* connectWithParameters(const QMap<QString, QString>& params)
{
    // Keys are trimmed and compared without case, so " server name " matches. The first match in
    // map order wins, and a missing key gives an empty string.
    auto param = [&params](const char* name) {
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            if (it.key().trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return it.value();
        return QString();
    };
    const std::string path = param("SERVER NAME").toStdString();
    const QString user = param("USER NAME");
    {
        // The login is checked on a plain connection before the session is set up.
        if (!std::filesystem::exists(path)) throw DatabaseError("ORA-12154: TNS:could not resolve the connect identifier specified", 12154);
        // Opened read-only because the check just reads KW_USER; this connection is closed on
        // every path before the real one is opened.
        sqlite3* check = openRaw(path, SQLITE_OPEN_READONLY);
        bool ok = false;
        try {
            ok = checkLogin(check, user, param("PASSWORD"));
        } catch (...) {
            sqlite3_close_v2(check);
            throw;
        }
        sqlite3_close_v2(check);
        if (!ok) throw DatabaseError("ORA-01017: invalid username/password; logon denied", 1017);
    }
    return openConnection(path, user);
}

void setClockOffsetDays(sqlite3* db, double days)
{
    // Seventeen significant digits bring any finite double back unchanged: 0.1 is stored as
    // "0.10000000000000001".
    const data::Variant args[] = {QStringLiteral("CLOCK_OFFSET_DAYS"), QString::number(days, 'g', 17)};
    ServerContext(db).exec("INSERT OR REPLACE INTO main.KW_SETTINGS (KEY, VALUE) VALUES (?1, ?2)", args);
}

double clockOffsetDays(sqlite3* db)
{
    const data::Variant v = ServerContext(db).queryValue("SELECT VALUE FROM main.KW_SETTINGS WHERE KEY = 'CLOCK_OFFSET_DAYS'");
    // No stored value means no offset; text that is not a number also reads as 0.
    return data::isNull(v) ? 0.0 : v.toString().toDouble();
}

} // namespace erp
KW_NS_END
