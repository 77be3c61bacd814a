/*
 * Lets tests send Oracle-dialect SQL to a raw SQLite connection: plain statements are translated
 * first, anonymous blocks go to the block runner as written, and a failure can be fetched as text.
 */
#include "ErpTestSupport.h"

#include "platform/data/sqlite/BlockRunner.h"
#include "platform/data/sqlite/OracleTranslator.h"
#include "platform/data/sqlite/ServerCatalog.h"

namespace erptest {

namespace sq = kw::data::sqlite;

Variant scalar(sqlite3* db, const std::string& oracleSql)
{
    return sq::ServerContext(db).queryValue(sq::translateOracle(oracleSql));
}

void run(sqlite3* db, const std::string& oracleSqlOrBlock)
{
    if (sq::isAnonymousBlock(oracleSqlOrBlock))
        sq::runAnonymousBlock(db, oracleSqlOrBlock, sq::BlockParameters{});
    else
        sq::ServerContext(db).exec(sq::translateOracle(oracleSqlOrBlock));
}

std::string errorOf(sqlite3* db, const std::string& oracleSqlOrBlock)
{
    // Only exceptions derived from std::exception become a message; others pass through.
    try {
        run(db, oracleSqlOrBlock);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

} // namespace erptest
