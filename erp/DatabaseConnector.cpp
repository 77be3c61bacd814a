#include "erp/DatabaseConnector.h"

#include "erp/ServerSession.h"
#include "platform/data/sqlite/SqliteConnection.h"

KW_NS_BEGIN
namespace erp {

data::Database::Connector databaseConnector()
{
    return [](const data::Database& database) -> std::shared_ptr<data::Connection> {
        QMap<QString, QString> params;
        for (const char* name : {"SERVER NAME", "USER NAME", "PASSWORD"})
            params.insert(QString::fromLatin1(name), database.param(QString::fromLatin1(name)));
        // The connection the component opens by itself is its own: the wrapper closes it.
        return data::sqlite::SqliteConnection::adopt(connectWithParameters(params));
    };
}

} // namespace erp
KW_NS_END
