#include "platform/data/Connection.h"

#include "platform/data/sqlite/OracleTranslator.h"
#include "platform/data/sqlite/SqliteConnection.h"

KW_NS_BEGIN
namespace data {

// The dialect is the ERP's own whatever the engine; this build's driver is the embedded engine's.

bool Connection::isAnonymousBlock(const QString& oracleSql) { return sqlite::isAnonymousBlock(oracleSql.toStdString()); }

std::shared_ptr<Connection> Connection::fromSessionHandle(void* engineConnection)
{
    if (!engineConnection) return nullptr;
    return sqlite::SqliteConnection::wrap(static_cast<sqlite3*>(engineConnection));
}

} // namespace data
KW_NS_END
