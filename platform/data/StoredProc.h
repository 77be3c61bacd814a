#pragma once
// A server procedure called with parameters in declaration order; input-output and output
// parameters receive the values the procedure leaves in them.
#include "platform/data/Params.h"

#include <QObject>

KW_NS_BEGIN
namespace data {

class StoredProc : public QObject {
    Q_OBJECT
public:
    explicit StoredProc(QObject* parent = nullptr) : QObject(parent) {}

    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name) { databaseName_ = name; }
    // Qualified name, e.g. "KORVO_VEN.ATUALIZA_HIST_CREDITO_CLIENTE".
    const QString& storedProcName() const { return name_; }
    void setStoredProcName(const QString& name) { name_ = name; }

    // The procedure's arguments, in order (Params::add with type and direction).
    Params& params() { return params_; }
    Param& paramByName(const QString& name) { return params_.byName(name); }

    void execProc();

private:
    QString databaseName_;
    QString name_;
    Params params_;
};

} // namespace data
KW_NS_END
