#include "erp/DatabaseAdmin.h"

#include "erp/DatabaseFiles.h"
#include "erp/PasswordHash.h"
#include "erp/ServerSession.h"
#include "platform/data/DatabaseError.h"

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <memory>

#include <unistd.h>

KW_NS_BEGIN
namespace erp {

namespace {

namespace fs = std::filesystem;
using data::DatabaseError;
using data::sqlite::ServerContext;

const char* const kOwnerUser = "KORVO";

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, CloseDb>;

fs::path folderOf(const fs::path& mainPath)
{
    return mainPath.has_parent_path() ? mainPath.parent_path() : fs::path(".");
}

// ".erp.db.new-<pid>": the staging folder of the process that makes "erp.db".
std::string stagingPrefix(const fs::path& mainPath)
{
    return "." + mainPath.filename().string() + ".new-";
}

// Removes the staging folders that processes now gone left beside mainPath.
void removeDeadStagings(const fs::path& mainPath)
{
    const std::string prefix = stagingPrefix(mainPath);
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folderOf(mainPath), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::stol(digits);
        if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        fs::remove_all(entry.path(), ec);
    }
}

// Runs DDL on one file of the set, through a connection of its own (the DDL names its objects
// unqualified, and each schema's objects refer only to objects of the same file).
void createFile(const std::string& path, const std::vector<const char*>& ddls)
{
    DbPtr db(openRaw(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    execScript(db.get(), "PRAGMA journal_mode = DELETE");
    // The file is made under a temporary name and thrown away on failure: no need to wait for the
    // disk while creating it.
    execScript(db.get(), "PRAGMA synchronous = OFF");
    execScript(db.get(), "BEGIN");
    for (const char* ddl : ddls) execScript(db.get(), ddl);
    execScript(db.get(), "COMMIT");
}

void createFiles(const std::string& mainPath)
{
    std::vector<const char*> mainDdl;
    for (const char* schema : kMainSchemas) mainDdl.push_back(schemaDdl(schema));
    createFile(mainPath, mainDdl);
    for (const std::string& schema : attachedSchemas()) createFile(schemaFilePath(mainPath, schema), {schemaDdl(schema)});
    DbPtr db(openRaw(mainPath, SQLITE_OPEN_READWRITE));
    const data::Variant owner = QString::fromLatin1(kOwnerUser);
    ServerContext(db.get()).exec("INSERT INTO KW_USER (USERNAME, USER_ID, ATIVO) VALUES (?1, 1, 1)", std::span(&owner, 1));
}

// Moves the main file into place unless one appeared meanwhile (a hard link never replaces a file).
void publishMainFile(const std::string& staged, const std::string& target)
{
    if (::link(staged.c_str(), target.c_str()) == 0) {
        fs::remove(staged);
        return;
    }
    if (errno == EEXIST) throw DatabaseError("ERP database file exists already: " + target);
    fs::rename(staged, target);  // a file system without hard links
}

} // namespace

void createDatabase(const std::string& mainPath, const FillDatabase& fill)
{
    const fs::path target(mainPath);
    if (fs::exists(target)) throw DatabaseError("ERP database file exists already: " + mainPath);
    removeDeadStagings(target);
    const fs::path staging = folderOf(target) / (stagingPrefix(target) + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(staging, ec);
    if (!fs::create_directory(staging, ec))
        throw DatabaseError("cannot make the folder " + staging.string() + ": " + ec.message());
    try {
        const std::string stagedMain = (staging / target.filename()).string();
        createFiles(stagedMain);
        if (fill) fill(stagedMain);
        // Every schema file first, the main file last: a main file under its name means a whole set.
        const std::vector<std::string> staged = databaseFiles(stagedMain);
        const std::vector<std::string> finals = databaseFiles(mainPath);
        for (std::size_t i = staged.size(); i-- > 1;) fs::rename(staged[i], finals[i]);
        publishMainFile(staged[0], finals[0]);
    } catch (...) {
        fs::remove_all(staging, ec);
        throw;
    }
    fs::remove_all(staging, ec);
}

void copyDatabase(const std::string& fromMainPath, const std::string& toMainPath)
{
    const std::vector<std::string> from = databaseFiles(fromMainPath);
    const std::vector<std::string> to = databaseFiles(toMainPath);
    for (std::size_t i = 0; i < from.size(); ++i)
        fs::copy_file(from[i], to[i], fs::copy_options::overwrite_existing);
}

void setUserPassword(sqlite3* db, const QString& user, const QString& password)
{
    const SaltedHash h = hashPassword(password);
    const data::Variant args[] = {user.trimmed().toUpper(), h.salt, h.hash};
    ServerContext(db).exec(
        "INSERT INTO main.KW_USER (USERNAME, USER_ID, SALT, PASSWORD_HASH, ATIVO) "
        "VALUES (?1, (SELECT COALESCE(MAX(USER_ID), 0) + 1 FROM main.KW_USER), ?2, ?3, 1) "
        "ON CONFLICT (USERNAME) DO UPDATE SET SALT = excluded.SALT, PASSWORD_HASH = excluded.PASSWORD_HASH",
        args);
}

void setRolePassword(sqlite3* db, const QString& role, const QString& password)
{
    const SaltedHash h = hashPassword(password);
    const data::Variant args[] = {rolePasswordKey(role), h.salt + QLatin1Char(':') + h.hash};
    ServerContext(db).exec("INSERT OR REPLACE INTO main.KW_SETTINGS (KEY, VALUE) VALUES (?1, ?2)", args);
}

} // namespace erp
KW_NS_END
