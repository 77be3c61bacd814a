// The dataset layer on the ERP database stand-in: Oracle-dialect text, attached schemas, server
// functions, the host's session handle and a connection of the layer's own.
#include "erp/ServerSession.h"
#include "erp/testing/TestDatabase.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/sqlite/SqliteConnection.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"

#include <gtest/gtest.h>

namespace kwtest {
namespace {

using namespace kw::data;
using kw::erp::testing::TestDatabase;

class ErpDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handle comes from the open session, so the session is opened first and kept in
        // session_ for as long as db_ is bound to it.
        session_ = erp_.open();
        db_.setDatabaseName(QStringLiteral("Data_Base"));
        db_.bindHandle(session_->handle());
    }
    // The name differs in case from the one set in SetUp and still finds db_. The query is
    // returned unopened so that parameters can be set first.
    std::unique_ptr<Query> query(const QString& sql)
    {
        auto q = std::make_unique<Query>();
        q->setDatabaseName(QStringLiteral("data_base"));
        q->sql().setText(sql);
        return q;
    }

    // Members are destroyed in reverse order: db_ goes before the session whose handle it uses,
    // and the session before the database it runs on. Keep this order when adding members.
    TestDatabase erp_;
    std::unique_ptr<kw::erp::ServerSession> session_;
    Database db_;
};

TEST_F(ErpDatabase, OracleTextRunsWithTypedFieldsAndServerFunctions)
{
    // The text mixes what has to get through unharmed: a comment inside the select, a schema
    // prefix, a package function called without parentheses, line breaks and a named parameter.
    auto q = query(QStringLiteral("SELECT /*PRG# 0263*/ P.SEQUENCIAL_PEDIDO, P.DATA_EMISSAO, KORVO.PKG_KORVO.GET_EMPRESA AS EMPRESA\n"
                                  "FROM KORVO_VEN.PEDIDO P\nWHERE P.CODIGO_EMPRESA = :EMPRESA\nORDER BY P.SEQUENCIAL_PEDIDO"));
    q->paramByName(QStringLiteral("EMPRESA")).setAsFloat(1);
    q->open();
    ASSERT_FALSE(q->isEmpty());
    EXPECT_EQ(q->fieldByName(QStringLiteral("DATA_EMISSAO"))->dataType(), FieldType::DateTime);
    EXPECT_TRUE(q->fieldByName(QStringLiteral("DATA_EMISSAO"))->asDateTime().isValid());
    EXPECT_EQ(q->fieldByName(QStringLiteral("EMPRESA"))->asInteger(), 1);
}

TEST_F(ErpDatabase, CachedRowIsWrittenInsideTheSessionsTransaction)
{
    UpdateSQL upd;
    // OLD_ gives the value the key had before the edit, so the WHERE still finds the row if the
    // key itself was changed. DATA_CHEGADA is set by the server and takes nothing from the edited
    // row.
    upd.modifySQL().setText(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET OBSERVACAO = :OBSERVACAO, DATA_CHEGADA = SYSDATE\n"
                                           "WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"));
    auto q = query(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, OBSERVACAO, DATA_CHEGADA FROM KORVO_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO"));
    q->setCachedUpdates(true);
    q->setUpdateObject(&upd);
    q->open();
    const double key = q->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asFloat();
    q->edit();
    q->fieldByName(QStringLiteral("OBSERVACAO"))->setAsString(QStringLiteral("Entregar pela manhã"));
    // post() only puts the row in the cache; applyUpdates() runs the UPDATE, here inside the
    // transaction. commitUpdates() comes after the commit because it lets go of the cached
    // changes, which are still needed if the commit fails.
    db_.startTransaction();
    q->post();
    q->applyUpdates();
    db_.commit();
    q->commitUpdates();

    // A separate query reads the table, not the cached row. A parameter written as :1 is reached
    // under the name "1".
    auto check = query(QStringLiteral("SELECT OBSERVACAO, DATA_CHEGADA FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :1"));
    check->paramByName(QStringLiteral("1")).setAsFloat(key);
    check->open();
    EXPECT_EQ(check->fieldByName(QStringLiteral("OBSERVACAO"))->asString(), QStringLiteral("Entregar pela manhã"));
    EXPECT_EQ(check->fieldByName(QStringLiteral("DATA_CHEGADA"))->asDateTime().date(), QDate::currentDate());
}

TEST_F(ErpDatabase, OwnConnectionLogsInWithItsParameters)
{
    // The connector belongs to the Database class, not to one object, so it would also serve
    // databases opened by later tests. That is why the last line sets it back to empty.
    Database::setConnector([](const Database& d) { return kw::data::sqlite::SqliteConnection::adopt(kw::erp::connectWithParameters(d.paramMap())); });
    Database own;
    own.setDatabaseName(QStringLiteral("Database_Senha"));
    own.setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(erp_.path()), QStringLiteral("USER NAME=ADMIN"),
                   QStringLiteral("PASSWORD=errada")});
    // A refused login surfaces as a DatabaseError and leaves the object unconnected but usable:
    // new parameters are enough to try again.
    EXPECT_THROW(own.open(), DatabaseError);
    EXPECT_FALSE(own.connected());
    own.setParams({QStringLiteral("server name=") + QString::fromStdString(erp_.path()), QStringLiteral("USER NAME=ADMIN"),
                   QStringLiteral("PASSWORD=") + kw::erp::testing::templateDemoOptions().userPassword});
    int connects = 0;
    own.AfterConnect = [&](Database&) { ++connects; };
    own.open();
    EXPECT_EQ(connects, 1);
    Query q;
    q.setDatabaseName(QStringLiteral("Database_Senha"));
    // USER gives the name the session is logged in with, which shows that the USER NAME parameter
    // reached the server side.
    q.sql().setText(QStringLiteral("SELECT USER AS USUARIO FROM DUAL"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("USUARIO"))->asString(), QStringLiteral("ADMIN"));
    Database::setConnector({});
}

} // namespace
} // namespace kwtest
