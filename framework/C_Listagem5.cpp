/*
 * Turns a list grid into a printed listing while the program runs. The constructor adapts the
 * inherited layout, CriaRelatorio then adds a title and a data text for each column that fits, and
 * printedFields reads the result back from the detail band. That band is the only record of what
 * was placed, so printedFields has nothing to tell before CriaRelatorio has run.
 */
#include "framework/C_Listagem5.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/grid/GridComponents.h"
#include "platform/grid/GridView.h"

KW_NS_BEGIN

TF_Listagem5* F_Listagem5 = nullptr;

namespace {
constexpr double kRowUnits = 17;

bool rightAligned(data::FieldType type, TF_Listagem5::GridKind kind)
{
    using data::FieldType;
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
    case FieldType::LargeInt:
        return true;
    case FieldType::String:
    case FieldType::DateTime:
        // Texts and dates go right for the two view kinds and left for DBGrid, while the numeric
        // types above go right for all three.
        return kind != TF_Listagem5::GridKind::DBGrid;
    default:
        return false;
    }
}
} // namespace

TF_Listagem5::TF_Listagem5()
{
    // The listing draws no lines.
    for (report::Band* band : {&report().pageHeader, &report().pageFooter})
        for (report::ReportItem& i : band->items)
            if (i.kind == report::ItemKind::Line)
                i.visible = false;
    // The title band is 3 units taller than a data row: 20 against 17.
    report().columnHeader.height = mm(kRowUnits + 3);
    report().detail.height = mm(kRowUnits);
}

bool TF_Listagem5::CriaRelatorio(grid::GridView& grid, GridKind kind)
{
    data::DataSource* source = grid::gridDataSource(grid);
    data::DataSet* dataSet = source ? source->dataSet() : nullptr;
    if (!dataSet)
        return false;
    report::PageReport& r = report();
    r.dataSet = dataSet;
    report::Band& titles = r.columnHeader;
    report::Band& detail = r.detail;

    std::vector<int> order;
    // Only the banded view is asked for its on-screen order and visibility; the other kinds take
    // the columns as stored.
    if (kind == GridKind::BandedTableView) {
        for (int c : grid.columnsInViewOrder())
            if (grid.columnVisible(grid.columns()[std::size_t(c)].fieldName))
                order.push_back(c);
    } else {
        for (int c = 0; c < int(grid.columns().size()); ++c)
            order.push_back(c);
    }
    double left = 0;
    for (int c : order) {
        const grid::GridColumn& column = grid.columns()[std::size_t(c)];
        data::Field* field = dataSet->findField(column.fieldName);
        // The grid's current width wins when it is above zero; otherwise the column's own width is
        // used.
        const double width = mm(grid.columnWidth(column.fieldName) > 0 ? grid.columnWidth(column.fieldName) : column.width);
        const Qt::Alignment align =
            (field && rightAligned(field->dataType(), kind) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;

        report::ReportItem& label = titles.label(QStringLiteral("QRLabel_%1").arg(column.fieldName), QRectF(left, 0, width, titles.height),
                                                 column.title());
        label.font.bold = true;
        label.alignment = align;
        report::ReportItem& text = detail.dataText(QStringLiteral("QRDBText_%1").arg(column.fieldName),
                                                   QRectF(left, 0, width, detail.height), column.fieldName, column.displayFormat);
        text.alignment = align;

        const double right = left + width;
        if (right > r.bandWidth() && !r.landscape())
            turnToLandscape();
        // The width is asked again because the turn to landscape may have made room. If the column
        // still sticks out, its title and text, the last items added, are removed together so both
        // bands stay in step. left does not move, so a later, narrower column can still take the
        // place.
        if (right > r.bandWidth()) {
            titles.items.pop_back();
            detail.items.pop_back();
            continue;
        }
        left = right + mm(6);
    }
    return true;
}

QStringList TF_Listagem5::printedFields() const
{
    QStringList fields;
    // The cast is there only to reach report(), and the loop just reads the items.
    for (const report::ReportItem& i : const_cast<TF_Listagem5*>(this)->report().detail.items)
        fields << i.field;
    return fields;
}

KW_NS_END
