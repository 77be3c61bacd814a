#pragma once
// Making and changing ERP databases: what the tools, the host and the tests do (the deliverables
// carry none of it).
#include "platform/common/Namespace.h"

#include <QString>

#include <functional>
#include <string>

struct sqlite3;

KW_NS_BEGIN
namespace erp {

// Fills a database set being made, given by its main file (a temporary name).
using FillDatabase = std::function<void(const std::string& mainPath)>;

// Creates a database file set (schemas, sequences, the owner user "KORVO"), whole or not at all:
// the files are made in a staging folder beside mainPath, `fill` (when given) runs on them there,
// and only then do they move to their names, the main file last, so that a main file always
// belongs to a whole set. A failure, or a run that is killed, leaves no file under a name of the
// set. Fails with DatabaseError when the main file exists already; schema files without their
// main file are what an interrupted run left and are replaced. Staging folders of runs that died
// are removed.
void createDatabase(const std::string& mainPath, const FillDatabase& fill = {});

// Copies a closed database file set to another main path (both sets of files).
void copyDatabase(const std::string& fromMainPath, const std::string& toMainPath);

// Creates or changes a user (stored user names are upper case); the password is kept hashed.
void setUserPassword(sqlite3* db, const QString& user, const QString& password);
// Password of a database role (SET ROLE ... IDENTIFIED BY), kept hashed in the settings table.
void setRolePassword(sqlite3* db, const QString& role, const QString& password);

} // namespace erp
KW_NS_END
