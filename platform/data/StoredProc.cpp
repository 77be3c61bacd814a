/*
 * Runs a procedure by wrapping its name in a block such as BEGIN P(:A, :B); END; and copies what
 * the block leaves in those variables back into the parameters.
 */
#include "platform/data/StoredProc.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"

#include <QRegularExpression>

KW_NS_BEGIN
namespace data {

void StoredProc::execProc()
{
    static const QRegularExpression qualifiedName(QStringLiteral(R"(^[A-Za-z_][\w$#]*(\.[A-Za-z_][\w$#]*)*$)"));
    // The name is written into the block's text and cannot be bound, so it has to look like dotted
    // identifiers; an empty one throws.
    if (!qualifiedName.match(name_).hasMatch()) throw DatabaseError("Invalid procedure name: " + name_.toStdString());
    Database* db = Database::find(databaseName_);
    if (!db) throw DatabaseError("Unknown database: " + databaseName_.toStdString());
    db->open();
    // The call goes as a block; its arguments are bind variables named like the parameters.
    QStringList arguments;
    for (int i = 0; i < params_.count(); ++i) {
        Param& p = params_.at(i);
        // A value left over from an earlier call must not travel in through an output parameter.
        if (p.direction() == ParamDirection::Output) p.clear();
        arguments << QLatin1Char(':') + p.name();
    }
    const QString call = arguments.isEmpty() ? name_ : name_ + QLatin1Char('(') + arguments.join(QStringLiteral(", ")) + QLatin1Char(')');
    const auto bind = [this](ParameterBinding& binding) { params_.bind(binding); };
    const auto assign = [this](const std::string& name, const Variant& value) {
        Param* p = params_.find(QString::fromStdString(name));
        // Input parameters keep their value even when one is reported for them.
        if (p && p->direction() != ParamDirection::Input) p->setValue(value);
    };
    db->connection().execute(QStringLiteral("BEGIN ") + call + QStringLiteral("; END;"), bind, assign);
}

} // namespace data
KW_NS_END
