#pragma once
// The host's database session on the ERP stand-in: the database file is opened, or made with demo
// data when it does not exist, and the session-parameter rows the libraries take over are written
// on the session before DBSync.
#include "erp/ServerSession.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;

namespace host {

using SessionParams = std::vector<std::pair<QString, QString>>;

// Makes the database file set with demo data when its main file is missing.
void ensureDatabase(const QString& path);

// Opens the host's session ("Default") as the user, with the company of "DEFAULT COMPANY".
std::unique_ptr<kw::erp::ServerSession> openHostSession(const QString& path, const QString& user, const SessionParams& params);

// One KORVO.KORVO_SESSION row per parameter: NAME "*BDE*" + name, C_VALUE value, N_VALUE 1, 2, ...
void writeSessionParams(sqlite3* db, const SessionParams& params);

} // namespace host
