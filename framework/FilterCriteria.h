#pragma once
// The criteria of the record lists' filter and the WHERE part they become. A criterion names a
// column of the list's main query, an operator word and the typed values; the values never become
// SQL text: each one is a bound parameter, typed after the column (a date column takes dates typed
// as dd/mm/yyyy). Connector, column and operator are checked against what may stand there.
#include "platform/data/Variant.h"

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <utility>
#include <vector>

KW_NS_BEGIN

namespace data {
class DataSet;
}

struct FilterCriterion {
    QString conector;  // "E" and, "OU" or (ignored on the first criterion)
    QString campo;     // a column of the main query
    QString operador;  // an operator word
    QString valor1;
    QString valor2;    // second bound of "ENTRE"
};

// A date value that is not a valid dd/mm/yyyy date.
class FilterDateError : public std::runtime_error {
public:
    FilterDateError() : std::runtime_error("invalid filter date") {}
};
// A connector, column or operator that may not stand in a criterion.
class FilterCriterionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FilterWhere {
    QStringList lines;                                     // "/* Clausula WHERE */", "WHERE ", one per criterion
    std::vector<std::pair<QString, data::Variant>> values; // parameter name -> bound value
};

// The operator words in the order the operator list shows them.
QStringList FilterOperatorWords();

// Prefix of the parameters that carry the criteria's values.
inline const QString kFilterParamPrefix = QStringLiteral("KW_FILTRO_");

// The WHERE lines of the criteria over the columns of table (empty lines for no criteria).
// Raises FilterDateError or FilterCriterionError.
FilterWhere BuildFilterWhere(const std::vector<FilterCriterion>& criteria, const data::DataSet& table);

KW_NS_END
