#pragma once
// The title click of a data-aware grid on the detail and query forms: the query behind the grid's
// data source is re-sorted by the clicked column through its marker lines.
#include "framework/SqlMarkers.h"

class QObject;

KW_NS_BEGIN

// sender: the grid whose title was clicked; nothing happens for another sender or a grid over
// something other than a query.
void SortGridQueryByClickedTitle(QObject* sender, WhereMarkerRule rule);

KW_NS_END
