#include "framework/SqlMarkers.h"

#include "platform/data/Query.h"
#include "platform/ui/WaitCursor.h"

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

void SortQueryByField(data::Query& query, const QString& fieldName, WhereMarkerRule rule, bool descending)
{
    const ui::WaitCursor cursor(ui::WaitCursor::SqlWait);
    QStringList lines = query.sql().lines();
    const bool textHasWhereMarker = query.sql().contains(kWhereMarker);
    const int orderBy = MarkerLine(lines, kOrderByMarker);
    if (orderBy >= 1)
        lines.erase(lines.begin() + orderBy, lines.end());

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
