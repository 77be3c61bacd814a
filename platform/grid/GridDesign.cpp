/*
 * Turns a YAML design node into settings on a grid. applyGridDesign() walks the keys, and small
 * readers convert each value, falling back to a default when the key is absent and throwing
 * through bad() when a word or value is not known. Columns of the grid and of its detail level go
 * through the same column() reader, so both take the same keys. Values are applied as they are
 * read, so an error part way leaves the earlier settings in place.
 */
#include "platform/grid/GridDesign.h"

#include "platform/grid/GridView.h"

#include <yaml-cpp/yaml.h>

KW_NS_BEGIN
namespace grid {
namespace {

QString text(const YAML::Node& n) { return QString::fromStdString(n.as<std::string>()); }

// Marked noreturn so that the readers ending in this call need no return value after it.
[[noreturn]] void bad(const QString& what)
{
    throw std::invalid_argument(what.toStdString());
}

template <typename T>
T read(const YAML::Node& node, const char* key, T fallback)
{
    // Only an absent key takes the fallback; a key that is present but does not convert to T is
    // reported by name.
    if (!node[key])
        return fallback;
    try {
        return node[key].as<T>();
    } catch (const YAML::Exception&) {
        bad(QStringLiteral("grid key %1 has a bad value").arg(QLatin1String(key)));
    }
}

QString readText(const YAML::Node& node, const char* key, const QString& fallback = {})
{
    return node[key] ? text(node[key]) : fallback;
}

SummaryKind summaryKind(const QString& name)
{
    // Kind names match in any letter case, unlike the alignment and sort words below, which must
    // be in lower case.
    static const std::pair<const char*, SummaryKind> kinds[] = {
        {"none", SummaryKind::None}, {"sum", SummaryKind::Sum}, {"count", SummaryKind::Count},
        {"avg", SummaryKind::Average}, {"min", SummaryKind::Min}, {"max", SummaryKind::Max}};
    for (const auto& [n, k] : kinds)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return k;
    bad(QStringLiteral("unknown summary kind %1").arg(name));
}

GridSummary summary(const YAML::Node& node)
{
    if (!node)
        return {};
    return {summaryKind(readText(node, "kind", QStringLiteral("none"))), readText(node, "format"), read(node, "visible", true)};
}

Qt::Alignment alignment(const QString& name)
{
    if (name.isEmpty())
        return {};
    if (name == u"left")
        return Qt::AlignLeft | Qt::AlignVCenter;
    if (name == u"right")
        return Qt::AlignRight | Qt::AlignVCenter;
    if (name == u"center")
        return Qt::AlignCenter;
    bad(QStringLiteral("unknown alignment %1").arg(name));
}

SortOrder sortOrder(const QString& name)
{
    if (name.isEmpty() || name == u"none")
        return SortOrder::None;
    if (name == u"asc")
        return SortOrder::Ascending;
    if (name == u"desc")
        return SortOrder::Descending;
    bad(QStringLiteral("unknown sort order %1").arg(name));
}

GridColumn column(const YAML::Node& node)
{
    GridColumn c;
    if (!node["field"])
        bad(QStringLiteral("a grid column needs a field"));
    c.fieldName = text(node["field"]);
    c.caption = readText(node, "caption");
    c.displayFormat = readText(node, "format");
    c.width = read(node, "width", c.width);
    c.visible = read(node, "visible", c.visible);
    c.band = read(node, "band", c.band);
    c.alignment = alignment(readText(node, "align"));
    c.checkBox = read(node, "checkBox", c.checkBox);
    // The default depends on checkBox, so it is read after it: a plain column is read-only unless
    // the design says otherwise, while a check-box column can be ticked.
    c.readOnly = read(node, "readOnly", !c.checkBox);
    c.checkedValue = readText(node, "checked", c.checkedValue);
    c.uncheckedValue = readText(node, "unchecked", c.uncheckedValue);
    c.footer = summary(node["footer"]);
    // Looking up a key inside an absent node throws in yaml-cpp, hence the test before the
    // footer's field is read.
    c.footerField = node["footer"] ? readText(node["footer"], "field") : QString();
    c.groupFooter = summary(node["groupFooter"]);
    c.sortOrder = sortOrder(readText(node, "sort"));
    c.groupIndex = read(node, "groupIndex", c.groupIndex);
    return c;
}

GridBand band(const YAML::Node& node)
{
    // fixed: true (or left) keeps the band at the left, fixed: right at the right.
    const QString fixed = readText(node, "fixed", QStringLiteral("false")).toLower();
    // The word is tested before the boolean because reading "right" as a bool would be refused. So
    // "right" gives left = false and right = true, while "true" matches neither word, is read as a
    // bool and gives left = true.
    const bool right = fixed == QLatin1String("right");
    const bool left = fixed == QLatin1String("left") || (!right && read(node, "fixed", false));
    return {readText(node, "caption"), read(node, "visible", true), left, right};
}

std::vector<GridColumn> columnList(const YAML::Node& columns)
{
    std::vector<GridColumn> list;
    if (columns)
        for (const auto& c : columns)
            list.push_back(column(c));
    return list;
}

} // namespace

QStringList gridDesignKeys()
{
    // Keep this list in step with the keys read in applyGridDesign(); a key handled there has to
    // be named here as well.
    return {QStringLiteral("readOnly"), QStringLiteral("selectionColumn"), QStringLiteral("footer"),
            QStringLiteral("enterMovesToNextColumn"), QStringLiteral("bands"), QStringLiteral("columns"),
            QStringLiteral("alternatingRows"), QStringLiteral("autoWidth"), QStringLiteral("footerText"),
            QStringLiteral("detail"), QStringLiteral("multiSelect")};
}

void applyGridDesign(GridView& grid, const YAML::Node& design)
{
    if (const YAML::Node bands = design["bands"]) {
        std::vector<GridBand> list;
        for (const auto& b : bands)
            list.push_back(band(b));
        grid.setBands(std::move(list));
    }
    if (const YAML::Node columns = design["columns"])
        grid.setColumns(columnList(columns));
    if (const YAML::Node detail = design["detail"]) {
        // Starting from the level already in the grid keeps its rowsOf function, which the design
        // data cannot supply. Name and columns are replaced, and a detail without columns ends up
        // with an empty list.
        GridDetailLevel level = grid.detailLevel();
        level.name = readText(detail, "name");
        level.columns = columnList(detail["columns"]);
        grid.setDetailLevel(std::move(level));
    }
    // The current value serves as the fallback here. The settings below are touched only when
    // their key exists, so an absent key leaves the grid as it was.
    grid.setReadOnly(read(design, "readOnly", grid.readOnly()));
    if (design["selectionColumn"])
        grid.setSelectionColumnVisible(read(design, "selectionColumn", false));
    if (design["footer"])
        grid.setFooterVisible(read(design, "footer", true));
    if (design["footerText"])
        grid.setFooterText(readText(design, "footerText"));
    if (design["alternatingRows"])
        grid.setAlternatingRowColors(read(design, "alternatingRows", false));
    if (design["autoWidth"])
        grid.setColumnsAutoWidth(read(design, "autoWidth", false));
    if (design["multiSelect"])
        grid.setMultiSelect(read(design, "multiSelect", false));
    if (design["enterMovesToNextColumn"])
        grid.setEnterMovesToNextColumn(read(design, "enterMovesToNextColumn", false));
}

} // namespace grid
KW_NS_END
