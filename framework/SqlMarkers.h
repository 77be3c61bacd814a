#pragma once
// The two comment lines a filterable, sortable query keeps in its SQL text: the filter's WHERE part
// runs from the WHERE marker to the ORDER BY marker, the sort part from the ORDER BY marker to the
// end. The list, detail, query and search forms re-sort their queries through them.
#include "platform/common/Namespace.h"

#include <QString>
#include <QStringList>

KW_NS_BEGIN

namespace data {
class Query;
}

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// The last line holding the marker; a marker on the very first line counts as absent (-1).
int MarkerLine(const QStringList& lines, const QString& marker);

// A column name in double quotes, a double quote inside it doubled.
QString QuotedName(const QString& name);

// When a title click adds the WHERE marker in front of the sort part.
enum class WhereMarkerRule {
    WhenTextLacksIt,      // the list forms: the text holds no WHERE marker anywhere
    WhenNoOrderByMarker,  // the detail and query forms: no ORDER BY marker was found
    Never,                // the search forms: their text always holds both markers
};

// The operators of the search forms, in their combo's order.
const QStringList& OperadoresPesquisa();

// The condition for a search operator over a bound parameter: "LIKE :parametro" for "Iniciado",
// "Finalizado" and "Contendo" (the value gets its '%' where each needs it), "<operator> :parametro"
// for the comparisons. The value comes back trimmed. An operator outside the list is refused
// (std::invalid_argument): it never reaches the SQL text.
QString Predicado(const QString& operador, QString& valor, const QString& parametro);

// A search form's search: the query's filter part (from the WHERE marker to the ORDER BY marker) is
// replaced by the WHERE marker, "WHERE <coluna> <condition of the operator>" and the extra condition
// lines ("AND ..."); the value is bound to the parameter and the query opened. The SQL-wait cursor
// shows meanwhile.
void AplicaPesquisa(data::Query& query, const QString& coluna, const QString& operador, QString valor, const QString& parametro,
                    const QStringList& condicoesExtras = {});

// Re-sorts the query by a field: drops the old sort part, adds the markers the rule asks for and
// "ORDER BY" the quoted field (" DESC" when descending), then opens the query. The SQL-wait
// cursor shows meanwhile.
void SortQueryByField(data::Query& query, const QString& fieldName, WhereMarkerRule rule, bool descending = false);

KW_NS_END
