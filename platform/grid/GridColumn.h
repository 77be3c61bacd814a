#pragma once
// Settings of the grid's columns, bands and footer summaries, as a view's design data gives them.
#include "platform/common/Namespace.h"

#include <QString>
#include <Qt>

KW_NS_BEGIN
namespace grid {

enum class SummaryKind { None, Sum, Count, Average, Min, Max };
enum class SortOrder { None, Ascending, Descending };

struct GridSummary {
    SummaryKind kind = SummaryKind::None;
    // Number pattern of the footer text ("Total:,0", ",0.00"); empty gives the plain number.
    QString format;
    // A hidden summary is computed and readable by code but not drawn in the footer.
    bool visible = true;
};

struct GridColumn {
    QString fieldName;
    QString caption;          // the field name when empty
    QString displayFormat;    // number or date pattern; empty shows the value's plain text
    int width = 80;           // pixels
    bool visible = true;
    bool readOnly = true;
    int band = -1;            // index of the band that holds the column; -1 in a view without bands
    Qt::Alignment alignment = {};  // empty: numbers right, everything else left
    // A check-box column shows a field whose value is checkedValue when ticked; ticking writes
    // checkedValue or uncheckedValue to the row at once.
    bool checkBox = false;
    QString checkedValue = QStringLiteral("1");
    QString uncheckedValue = QStringLiteral("0");
    GridSummary footer;
    // The field the footer summary reads when it is not the column's own (a signed amount summed
    // under the column of the plain one).
    QString footerField;
    GridSummary groupFooter;  // shown in the group rows when the view is grouped
    SortOrder sortOrder = SortOrder::None;   // shown in the title; the grid does not sort by itself
    int groupIndex = -1;      // grouping level (0 outermost); -1: not grouped by this column

    QString title() const { return caption.isEmpty() ? fieldName : caption; }
};

// A band spans its columns: its width is theirs.
struct GridBand {
    QString caption;
    bool visible = true;
    bool fixedLeft = false;   // a fixed band is kept at the left, before the scrolling bands
    bool fixedRight = false;  // kept at the right, after the scrolling bands
};

} // namespace grid
KW_NS_END
