// The IN-list table KORVO.CLAUSULA_IN of unit U_KORVO.
#include "shell/U_KORVO.h"

#include "shell/LibraryQuery.h"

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

void InsereClausulaIn(int chave, const data::Variant& valor)
{
    const QString column = columnFor(valor);
    if (column.isEmpty()) throw std::runtime_error("Tipo de dado inválido!");
    auto query = libraryQuery(QStringLiteral("INSERT INTO KORVO.CLAUSULA_IN (CHAVE, %1) VALUES (:CHAVE, :VALOR)").arg(column));
    query->paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    // Typed, not as locale text: a date keeps its time and a number its decimals.
    data::Param& value = query->paramByName(QStringLiteral("VALOR"));
    if (column == QLatin1String("NUMERO")) value.setAsFloat(valor.toDouble());
    else if (valor.typeId() == QMetaType::QDate) value.setAsDate(valor.toDate());
    else if (column == QLatin1String("DATA")) value.setAsDateTime(valor.toDateTime());
    else value.setAsString(valor.toString());
    query->execSQL();
}

KW_NS_END
