#pragma once
// A query of one use on the shared database "Data_Base", as every global routine makes its own.
#include "platform/common/Namespace.h"
#include "platform/data/DataSource.h"  // Query.h needs the complete types of its QPointer members
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"

#include <functional>
#include <memory>

KW_NS_BEGIN

inline constexpr const char* kLibraryDatabaseName = "Data_Base";

std::unique_ptr<data::Query> libraryQuery(const QString& sql);
// The shared database itself (for a transaction around several queries); raises when it is not there.
data::Database& libraryDatabase();
// Opens the query and returns the first column of its first row; null when there is no row.
data::Variant firstValue(data::Query& query);
// Runs a statement or block with no parameters.
void executeOnLibraryDatabase(const QString& sql);
// Runs the work on the shared database as one unit under a savepoint: an error undoes all of it
// and is raised again. Outside a transaction the unit commits on its own; inside one it stays part
// of that transaction (nothing the session had pending is committed by it).
void allOrNothing(const char* savepoint, const std::function<void()>& work);

KW_NS_END
