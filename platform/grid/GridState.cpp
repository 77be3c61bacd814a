// Grid state as text: the columns in the order shown, each with its width, visibility, sort order
// and grouping level. Columns are matched by field name, so a state outlives changes to the design.
#include "platform/grid/GridView.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTreeView>

KW_NS_BEGIN
namespace grid {
namespace {

QString sortName(SortOrder o)
{
    return o == SortOrder::Ascending ? QStringLiteral("asc") : o == SortOrder::Descending ? QStringLiteral("desc") : QString();
}

SortOrder sortFromName(const QString& s)
{
    return s == u"asc" ? SortOrder::Ascending : s == u"desc" ? SortOrder::Descending : SortOrder::None;
}

} // namespace

// Writes what the tree shows at the moment: width and visibility come from its sections, sort
// order and grouping from the columns. A column hidden by its band is therefore saved as not
// visible.
QString GridView::saveState() const
{
    QJsonArray list;
    // The array's order is the saved column order; restoreState() places columns by it.
    for (int c : columnsInViewOrder()) {
        const GridColumn& col = columns()[static_cast<std::size_t>(c)];
        list.append(QJsonObject{{"field", col.fieldName},
                                {"width", tree_->header()->sectionSize(model_->modelColumn(c))},
                                {"visible", !tree_->isColumnHidden(model_->modelColumn(c))},
                                {"sort", sortName(col.sortOrder)},
                                {"group", col.groupIndex}});
    }
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"columns", list}}).toJson(QJsonDocument::Compact));
}

bool GridView::restoreState(const QString& state)
{
    const QJsonDocument doc = QJsonDocument::fromJson(state.toUtf8());
    // Text that is not valid JSON gives a null document and ends here too, before anything has
    // changed.
    if (!doc.isObject() || !doc.object().value("columns").isArray())
        return false;
    const QJsonArray entries = doc.object().value("columns").toArray();
    // Grouping first: it makes the rows again.
    std::vector<GridColumn> grouped = columns();
    bool regroup = false;
    for (const QJsonValue& entry : entries) {
        const QJsonObject o = entry.toObject();
        const int c = columnOfField(o.value("field").toString());
        if (c < 0)
            continue;
        // An entry without a group number reads as -1.
        const int group = o.value("group").toInt(-1);
        regroup |= grouped[static_cast<std::size_t>(c)].groupIndex != group;
        grouped[static_cast<std::size_t>(c)].groupIndex = group;
    }
    if (regroup)
        setColumns(std::move(grouped));
    QHeaderView* header = tree_->header();
    // Entries take the places from left to right, after the selection column. With it shown, the
    // first known entry goes to place 1 and the next to 2; an entry without a column uses up no
    // place.
    int position = model_->selectionColumnVisible() ? 1 : 0;
    for (const QJsonValue& entry : entries) {
        const QJsonObject o = entry.toObject();
        const int c = columnOfField(o.value("field").toString());
        if (c < 0)
            continue;
        const int section = model_->modelColumn(c);
        // The visual index is asked for each time, because every move shifts other sections.
        header->moveSection(header->visualIndex(section), position++);
        // A hidden section is saved with width 0, which is skipped here so that the column keeps
        // the width it has.
        if (const int width = o.value("width").toInt(); width > 0)
            header->resizeSection(section, width);
        setColumnVisible(columns()[static_cast<std::size_t>(c)].fieldName, o.value("visible").toBool(true));
        model_->column(c).sortOrder = sortFromName(o.value("sort").toString());
    }
    // The sort orders were written straight into the model's columns, so the title must be told
    // once they are set.
    refreshSortIndicator();
    return true;
}

} // namespace grid
KW_NS_END
