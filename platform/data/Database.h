#pragma once
// The database component every dataset names ("Data_Base"): its parameter lines, its connection
// (bound to the host's session handle, or opened by itself through the module's connector) and
// its transactions.
#include "platform/data/Connection.h"

#include <QMap>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

struct KwSessionHandle;

KW_NS_BEGIN
namespace data {

class DataSet;

class Database : public QObject {
    Q_OBJECT
public:
    using Event = std::function<void(Database&)>;
    // Opens a connection of the database's own from its parameters ("SERVER NAME" = database
    // file, "USER NAME", "PASSWORD"); the ERP stand-in registers one per module.
    using Connector = std::function<std::shared_ptr<Connection>(const Database&)>;

    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name) { databaseName_ = name; }
    // The database component of that name in this module, compared without regard to case.
    static Database* find(const QString& name);
    // The same, raising "Unknown database: NAME" when there is none.
    static Database& named(const QString& name);

    static void setConnector(Connector connector);

    // "NAME=value" lines, replaced as a whole.
    const QStringList& params() const { return params_; }
    void setParams(const QStringList& lines) { params_ = lines; }
    // Value of the first line of that name (without regard to case); empty when missing.
    QString param(const QString& name) const;
    // The parameters by name (upper-cased); the first line of a name wins.
    QMap<QString, QString> paramMap() const;

    // Binds to the host's session. Binding is no connect: no connect event runs. A handle that
    // is not a live handle of the "Default" session raises DatabaseError("Database handle owned
    // by a different session").
    void bindHandle(const KwSessionHandle* handle);
    void unbindHandle();
    // Uses the same session (connection) as another database component.
    void shareSessionOf(Database& other);

    bool connected() const { return connection_ != nullptr; }
    void setConnected(bool on) { on ? open() : close(); }
    // Connects by itself through the connector, then runs AfterConnect (a failure there fails the
    // connect). Nothing when already connected.
    void open();
    // Closes every dataset open on the database, then the connection.
    void close();

    // The session; raises DatabaseError when not connected.
    Connection& connection() const;
    std::shared_ptr<Connection> sharedConnection() const { return connection_; }

    bool inTransaction() const { return connected() && connection_->inTransaction(); }
    void startTransaction() { connection().startTransaction(); }
    void commit() { connection().commit(); }
    void rollback() { connection().rollback(); }

    Event BeforeConnect, AfterConnect, BeforeDisconnect, AfterDisconnect;

    // --- datasets open on the database ---
    void registerDataSet(DataSet* dataSet);
    void unregisterDataSet(DataSet* dataSet);
    // Closes every open dataset (without closing the connection).
    void closeDataSets();

private:
    void dropConnection();

    QString databaseName_;
    QStringList params_;
    std::shared_ptr<Connection> connection_;
    std::vector<DataSet*> dataSets_;
};

} // namespace data
KW_NS_END
