/*
 * Turns filter criteria into the WHERE lines and bound values of a list's query. BuildFilterWhere
 * takes the criteria in order: it checks the connector, finds the column in the data set and the
 * operator in a fixed table, and lets valuePart shape the value side. A ValueBinder files each
 * typed value in the same FilterWhere that collects the lines and hands back only its parameter
 * name, so lines and values stay matched. A criterion that fails a check throws, and no partial
 * result reaches the caller.
 */
#include "framework/FilterCriteria.h"

#include "framework/SqlMarkers.h"
#include "platform/data/DataSet.h"

#include <QDate>

#include <map>

KW_NS_BEGIN

namespace {

// How an operator word's value part is made from the values.
enum class ValueShape { One, Contains, StartsWith, EndsWith, List, Range, None };

struct FilterOperator {
    QString sql;
    ValueShape shape;
};

// The map keeps its keys sorted, which fixes the order FilterOperatorWords returns: MAIOR comes
// before MAIOR IGUAL.
const std::map<QString, FilterOperator>& operators()
{
    static const std::map<QString, FilterOperator> table = {
        {QStringLiteral("CONTENDO"), {QStringLiteral("LIKE"), ValueShape::Contains}},
        {QStringLiteral("DENTRO"), {QStringLiteral("IN"), ValueShape::List}},
        {QStringLiteral("DIFERENTE"), {QStringLiteral("<>"), ValueShape::One}},
        {QStringLiteral("ENTRE"), {QStringLiteral("BETWEEN"), ValueShape::Range}},
        {QStringLiteral("FINALIZADO"), {QStringLiteral("LIKE"), ValueShape::EndsWith}},
        {QStringLiteral("IGUAL"), {QStringLiteral("="), ValueShape::One}},
        {QStringLiteral("INICIADO"), {QStringLiteral("LIKE"), ValueShape::StartsWith}},
        {QStringLiteral("MAIOR"), {QStringLiteral(">"), ValueShape::One}},
        {QStringLiteral("MAIOR IGUAL"), {QStringLiteral(">="), ValueShape::One}},
        {QStringLiteral("MENOR"), {QStringLiteral("<"), ValueShape::One}},
        {QStringLiteral("MENOR IGUAL"), {QStringLiteral("<="), ValueShape::One}},
        {QStringLiteral("NULO"), {QStringLiteral("IS NULL"), ValueShape::None}},
    };
    return table;
}

QString sqlConnector(const QString& conector, bool first)
{
    // The first criterion has nothing before it to join, so its connector is not even checked.
    if (first)
        return {};
    const QString word = conector.trimmed();
    if (word == QStringLiteral("E"))
        return QStringLiteral("AND");
    if (word == QStringLiteral("OU"))
        return QStringLiteral("OR");
    throw FilterCriterionError("unknown connector " + word.toStdString());
}

// Collects the bound values of one criterion and writes their parameter names.
class ValueBinder {
public:
    ValueBinder(FilterWhere& where, bool isDate) : where_(where), isDate_(isDate) {}

    QString bind(const QString& typed, const QString& before = {}, const QString& after = {})
    {
        data::Variant value;
        if (isDate_) {
            // Empty text or a day such as 31/2/2024 gives an invalid date and ends the build here.
            const QDate date = QDate::fromString(typed, QStringLiteral("d/M/yyyy"));
            if (!date.isValid())
                throw FilterDateError();
            value = date;
        } else {
            value = before + typed + after;
        }
        // Numbering by the values already filed keeps the names unique across criteria: if the
        // first criterion is an ENTRE it takes KW_FILTRO_1 and KW_FILTRO_2, and the next value
        // gets KW_FILTRO_3.
        const QString name = kFilterParamPrefix + QString::number(where_.values.size() + 1);
        where_.values.emplace_back(name, value);
        return QLatin1Char(':') + name;
    }

private:
    // The result being built by the caller; it has to outlive the binder.
    FilterWhere& where_;
    bool isDate_;
};

QString valuePart(ValueShape shape, const FilterCriterion& c, ValueBinder& binder)
{
    const QString v1 = c.valor1.trimmed();
    switch (shape) {
    case ValueShape::One: return binder.bind(v1);
    case ValueShape::Contains: return binder.bind(v1, QStringLiteral("%"), QStringLiteral("%"));
    case ValueShape::StartsWith: return binder.bind(v1, {}, QStringLiteral("%"));
    case ValueShape::EndsWith: return binder.bind(v1, QStringLiteral("%"));
    case ValueShape::Range: {
        // A separate statement is needed because C++ may evaluate the operands of + in either
        // order.
        const QString low = binder.bind(v1);  // bound in order: low first
        return low + QStringLiteral(" AND ") + binder.bind(c.valor2.trimmed());
    }
    case ValueShape::None: return {};
    case ValueShape::List: {
        // The text "10, 20" becomes (:KW_FILTRO_1, :KW_FILTRO_2). Splitting empty text still
        // yields one empty element, which goes to bind too.
        QStringList names;
        for (const QString& element : v1.split(QLatin1Char(',')))
            names << binder.bind(element.trimmed());
        return QLatin1Char('(') + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    }
    return {};
}

} // namespace

QStringList FilterOperatorWords()
{
    QStringList words;
    for (const auto& entry : operators())
        words << entry.first;
    return words;
}

FilterWhere BuildFilterWhere(const std::vector<FilterCriterion>& criteria, const data::DataSet& table)
{
    FilterWhere where;
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        const FilterCriterion& c = criteria[i];
        const bool first = i == 0;
        const QString connector = sqlConnector(c.conector, first);
        const data::Field* column = table.findField(c.campo.trimmed());
        if (!column)
            throw FilterCriterionError("unknown column " + c.campo.trimmed().toStdString());
        const auto op = operators().find(c.operador.trimmed());
        if (op == operators().end())
            throw FilterCriterionError("unknown operator " + c.operador.trimmed().toStdString());

        const bool isDate = column->dataType() == data::FieldType::Date || column->dataType() == data::FieldType::DateTime;
        ValueBinder binder(where, isDate);
        const QString value = valuePart(op->second.shape, c, binder);
        // A single MAIOR criterion on column VALOR yields the marker, "WHERE " and, as the third
        // line, "VALOR" > :KW_FILTRO_1. The name comes from the field found, not from the typed
        // text.
        if (first)
            where.lines << kWhereMarker << QStringLiteral("WHERE ");
        where.lines << connector + QStringLiteral("  ") + QuotedName(column->fieldName()) + QLatin1Char(' ') + op->second.sql +
                           QLatin1Char(' ') + value;
    }
    return where;
}

KW_NS_END
