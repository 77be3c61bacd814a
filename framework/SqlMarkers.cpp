/*
 * Rewrites a query's SQL text around its two marker lines and reopens it. AplicaPesquisa swaps the
 * filter part for one built with Predicado; SortQueryByField swaps everything from the ORDER BY
 * marker on. Both work on a copy of the lines, find the markers with MarkerLine, set the text back
 * whole and open the query last. Since each puts its own marker back, searches and sorts can
 * follow one another.
 */
#include "framework/SqlMarkers.h"

#include "platform/data/Query.h"
#include "platform/ui/WaitCursor.h"

#include <stdexcept>

KW_NS_BEGIN

int MarkerLine(const QStringList& lines, const QString& marker)
{
    for (int i = static_cast<int>(lines.size()) - 1; i >= 1; --i)
        if (lines.at(i).contains(marker))
            return i;
    return -1;
}

QString QuotedName(const QString& name)
{
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

const QStringList& OperadoresPesquisa()
{
    static const QStringList operadores{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                                        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
                                        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
    return operadores;
}

QString Predicado(const QString& operador, QString& valor, const QString& parametro)
{
    // The check comes first because the comparison operators are pasted into the condition as they
    // are.
    if (!OperadoresPesquisa().contains(operador))
        throw std::invalid_argument("Operador de pesquisa inválido: " + operador.toStdString());
    // Trimmed before the wildcards go on: " abc " with Contendo becomes %abc%.
    valor = valor.trimmed();
    const QString param = QLatin1Char(':') + parametro;
    if (operador == QLatin1String("Contendo")) {
        valor = QLatin1Char('%') + valor + QLatin1Char('%');
        return QStringLiteral("LIKE ") + param;
    }
    if (operador == QLatin1String("Iniciado")) {
        valor += QLatin1Char('%');
        return QStringLiteral("LIKE ") + param;
    }
    if (operador == QLatin1String("Finalizado")) {
        valor.prepend(QLatin1Char('%'));
        return QStringLiteral("LIKE ") + param;
    }
    return operador + QLatin1Char(' ') + param;
}

void AplicaPesquisa(data::Query& query, const QString& coluna, const QString& operador, QString valor, const QString& parametro,
                    const QStringList& condicoesExtras)
{
    const ui::WaitCursor cursor(ui::WaitCursor::SqlWait);
    // Changes valor, the local copy bound further down, so it has to run before the binding.
    const QString predicado = Predicado(operador, valor, parametro);
    QStringList lines = query.sql().lines();
    const int where = MarkerLine(lines, kWhereMarker);
    const int orderBy = MarkerLine(lines, kOrderByMarker);
    if (where >= 0 && orderBy > where)
        lines.erase(lines.begin() + where, lines.begin() + orderBy);
    int at = where >= 0 ? where : static_cast<int>(lines.size());
    lines.insert(at++, kWhereMarker);
    lines.insert(at++, QStringLiteral("WHERE ") + coluna + QLatin1Char(' ') + predicado);
    for (const QString& condicao : condicoesExtras)
        lines.insert(at++, condicao);
    query.sql().setLines(lines);
    query.paramByName(parametro).setAsString(valor);
    query.open();
}

void SortQueryByField(data::Query& query, const QString& fieldName, WhereMarkerRule rule, bool descending)
{
    const ui::WaitCursor cursor(ui::WaitCursor::SqlWait);
    QStringList lines = query.sql().lines();
    const bool textHasWhereMarker = query.sql().contains(kWhereMarker);
    const int orderBy = MarkerLine(lines, kOrderByMarker);
    if (orderBy >= 1)
        lines.erase(lines.begin() + orderBy, lines.end());

    // Under WhenNoOrderByMarker only the first sort adds the marker: it leaves an ORDER BY marker
    // behind, which later sorts find.
    const bool addWhereMarker = rule == WhereMarkerRule::WhenTextLacksIt ? !textHasWhereMarker
                              : rule == WhereMarkerRule::WhenNoOrderByMarker ? orderBy < 1
                                                                              : false;
    if (addWhereMarker)
        lines << kWhereMarker;
    lines << kOrderByMarker << QStringLiteral("ORDER BY ") + QuotedName(fieldName) + (descending ? QStringLiteral(" DESC") : QString());
    query.sql().setLines(lines);
    query.open();
}

KW_NS_END
