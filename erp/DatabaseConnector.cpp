#include "erp/DatabaseConnector.h"

#include "erp/ServerSession.h"

#include <sqlite3.h>

KW_NS_BEGIN
namespace erp {

namespace {

// Owns the raw session under the dataset layer's (non-owning) connection wrapper.
struct OwnedSession {
    std::shared_ptr<data::Connection> connection;
    sqlite3* db = nullptr;
    ~OwnedSession()
    {
        connection.reset();
        sqlite3_close_v2(db);
    }
};

} // namespace

data::Database::Connector databaseConnector()
{
    return [](const data::Database& database) -> std::shared_ptr<data::Connection> {
        QMap<QString, QString> params;
        for (const char* name : {"SERVER NAME", "USER NAME", "PASSWORD"})
            params.insert(QString::fromLatin1(name), database.param(QString::fromLatin1(name)));
        auto owned = std::make_shared<OwnedSession>();
        owned->db = connectWithParameters(params);
        owned->connection = data::Connection::wrap(owned->db);
        return std::shared_ptr<data::Connection>(owned, owned->connection.get());
    };
}

} // namespace erp
KW_NS_END
