/*
 * Follows a grid's title click from the sender through its data source to the query and re-sorts
 * that query by the clicked field; a missing link or an empty field name ends it quietly.
 */
#include "framework/GridTitleSort.h"

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/grid/GridComponents.h"
#include "platform/grid/GridView.h"

KW_NS_BEGIN

void SortGridQueryByClickedTitle(QObject* sender, WhereMarkerRule rule)
{
    auto* grid = qobject_cast<grid::GridView*>(sender);
    data::DataSource* source = grid ? grid::gridDataSource(*grid) : nullptr;
    auto* query = source ? qobject_cast<data::Query*>(source->dataSet()) : nullptr;
    if (query && !grid->clickedTitleField().isEmpty())
        SortQueryByField(*query, grid->clickedTitleField(), rule);
}

KW_NS_END
