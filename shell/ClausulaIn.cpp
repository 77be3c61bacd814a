// The IN-list table KORVO.CLAUSULA_IN of unit U_KORVO.
#include "shell/U_KORVO.h"

#include "shell/LibraryQuery.h"

#include "platform/data/Database.h"

#include <map>
#include <memory>
#include <stdexcept>

KW_NS_BEGIN

namespace {

// The column a value goes to, by the value's type; empty for a type the table does not take.
QString columnFor(const data::Variant& valor)
{
    if (data::isNull(valor)) return {};
    switch (valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        return QStringLiteral("NUMERO");
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return QStringLiteral("DATA");
    case QMetaType::QString:
        return QStringLiteral("CARACTER");
    default:  // Boolean, 64-bit and unsigned integers, byte arrays, lists ...
        return {};
    }
}

} // namespace

void LimpaClausulaIn(int chave)
{
    auto query = libraryQuery(QStringLiteral("DELETE FROM KORVO.CLAUSULA_IN WHERE CHAVE = :CHAVE"));
    query->paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    query->execSQL();
}

namespace {

// One INSERT per column kind, each prepared once and run for every value of that kind.
class InsercaoClausulaIn {
public:
    explicit InsercaoClausulaIn(int chave) : chave_(chave) {}

    void insere(const data::Variant& valor)
    {
        const QString column = columnFor(valor);
        if (column.isEmpty()) throw std::runtime_error("Tipo de dado inválido!");
        std::unique_ptr<data::Query>& query = queries_[column];
        if (!query) {
            query = libraryQuery(QStringLiteral("INSERT INTO KORVO.CLAUSULA_IN (CHAVE, %1) VALUES (:CHAVE, :VALOR)").arg(column));
            query->paramByName(QStringLiteral("CHAVE")).setAsInteger(chave_);
        }
        // Typed, not as locale text: a date keeps its time and a number its decimals.
        data::Param& value = query->paramByName(QStringLiteral("VALOR"));
        if (column == QLatin1String("NUMERO")) value.setAsFloat(valor.toDouble());
        else if (valor.typeId() == QMetaType::QDate) value.setAsDate(valor.toDate());
        else if (column == QLatin1String("DATA")) value.setAsDateTime(valor.toDateTime());
        else value.setAsString(valor.toString());
        query->execSQL();
    }

private:
    int chave_;
    std::map<QString, std::unique_ptr<data::Query>> queries_;
};

} // namespace

void InsereClausulaIn(int chave, const data::Variant& valor)
{
    InsercaoClausulaIn(chave).insere(valor);
}

void InsereClausulaIn(int chave, const std::vector<data::Variant>& valores)
{
    // Refused whole before anything is written.
    for (const data::Variant& valor : valores)
        if (columnFor(valor).isEmpty()) throw std::runtime_error("Tipo de dado inválido!");
    if (valores.empty()) return;
    InsercaoClausulaIn insercao(chave);
    data::Database& banco = libraryDatabase();
    const bool propria = !banco.inTransaction();
    if (propria) banco.startTransaction();
    try {
        for (const data::Variant& valor : valores) insercao.insere(valor);
    } catch (...) {
        if (propria) banco.rollback();
        throw;
    }
    if (propria) banco.commit();
}

KW_NS_END
