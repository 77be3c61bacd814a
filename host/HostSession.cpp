/*
 * Prepares the database side of a run: the file, the session on it and the session's parameter
 * rows. The calls build on each other in that order, since the rows go into a temp table, which
 * belongs to one connection and must already exist there.
 */
#include "host/HostSession.h"

#include "erp/DemoData.h"
#include "platform/data/DatabaseError.h"

#include <sqlite3.h>

#include <QFileInfo>

namespace host {

namespace {

// Yields a company in every case: " 7 " gives 7, while a missing or non-numeric value gives 1. The
// first entry of that name decides.
std::optional<int> companyOf(const SessionParams& params)
{
    for (const auto& [name, value] : params) {
        if (name.compare(QStringLiteral("DEFAULT COMPANY"), Qt::CaseInsensitive) != 0) continue;
        bool ok = false;
        const int company = value.trimmed().toInt(&ok);
        return ok ? std::optional<int>(company) : std::optional<int>(1);
    }
    return 1;
}

void check(sqlite3* db, int rc, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw kw::data::DatabaseError(std::string(what) + ": " + sqlite3_errmsg(db));
}

} // namespace

void ensureDatabase(const QString& path)
{
    if (QFileInfo::exists(path)) return;
    // Whole or not at all: a run stopped midway leaves no database without its demo users.
    kw::erp::createDemoDatabase(path.toStdString(), kw::erp::DemoOptions());
}

std::unique_ptr<kw::erp::ServerSession> openHostSession(const QString& path, const QString& user, const SessionParams& params)
{
    return kw::erp::ServerSession::open(path.toStdString(), user, companyOf(params));
}

void writeSessionParams(sqlite3* db, const SessionParams& params)
{
    sqlite3_stmt* insert = nullptr;
    check(db, sqlite3_prepare_v2(db, "INSERT INTO temp.KORVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES (?1, ?2, ?3)", -1, &insert, nullptr),
          "session parameters");
    int order = 0;
    for (const auto& [name, value] : params) {
        const QByteArray n = ("*BDE*" + name).toUtf8();
        const QByteArray v = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, as both buffers end with this round of the
        // loop.
        sqlite3_bind_text(insert, 1, n.constData(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        // N_VALUE holds the parameter's position from 1, not its value as a number.
        sqlite3_bind_int(insert, 3, ++order);
        const int rc = sqlite3_step(insert);
        // The statement must be reset before the next round can bind to it again.
        sqlite3_reset(insert);
        if (rc != SQLITE_DONE) {
            // Finalized first because check throws.
            sqlite3_finalize(insert);
            check(db, rc, "session parameters");
        }
    }
    sqlite3_finalize(insert);
}

} // namespace host
