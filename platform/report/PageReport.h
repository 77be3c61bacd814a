#pragma once
// A banded page report over datasets: a title on the first page, a page header and a column header
// on every page, group headers and footers, one detail band per row, sub-reports printed under
// each row (the rows of a second dataset with their own header, detail and footer), a summary and
// a page footer at the bottom of every page. Geometry is in millimetres.
//
// generate() runs through the data once and lays the bands out onto pages: a band that does not fit
// starts a new page, a group marked keepTogether moves whole to a new page when it would be split
// and fits on one, and a group marked newPageBefore starts on a page of its own. The bands'
// BeforePrint handlers run as each band is laid out, with the datasets on the row it prints, so a
// handler may change the band's items (format, visibility, colour) for that row.
#include "platform/report/PageDocument.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <vector>

KW_NS_BEGIN
namespace data {
class DataSet;
}
namespace report {

enum class ItemKind {
    Label,      // text
    DataText,   // a field of the current row (displayFormat for numbers and dates)
    Memo,       // a field of the current row, wrapped; the band grows to hold it
    SysDate,    // text followed by the print date and time (displayFormat, default "dd/mm/yyyy hh:nn:ss")
    PageNumber, // text with "%1" the page number and "%2" the page count ("%1" when empty)
    Sum,        // running total of a field over the rows printed since its band's scope began
    Line,       // a line along the item's top edge (or its left edge when it is taller than wide)
    Shape,      // a rectangle outline
    Image,
};

struct ReportItem {
    QString name;
    ItemKind kind = ItemKind::Label;
    QRectF rect;                 // millimetres within the band (left from the page's left margin)
    QString text;
    QString field;
    data::DataSet* dataSet = nullptr;  // the band's dataset when null
    QString displayFormat;
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool visible = true;
    QColor color = Qt::black;
    double lineWidth = 0.2;
    QImage image;
};

// An item of that kind: `textOrField` is the text of a label, a print date or a page number, and
// the field of a data text, a memo or a sum.
ReportItem makeItem(ItemKind kind, const QRectF& rect, const QString& textOrField = {}, const Font& font = {},
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

class Band {
public:
    Band() = default;
    explicit Band(double heightMm) : height(heightMm) {}

    double height = 0;           // 0 with no items: the band prints nothing
    std::vector<ReportItem> items;
    QColor color;                // background (invalid: none)
    bool visible = true;
    std::function<void(Band&)> BeforePrint;
    std::function<void(Band&)> AfterPrint;

    ReportItem& add(ReportItem item);
    ReportItem& label(const QString& name, const QRectF& rect, const QString& text, const Font& font = {});
    ReportItem& dataText(const QString& name, const QRectF& rect, const QString& field, const QString& format = {});
    // Null when the band has no item of that name.
    ReportItem* item(const QString& name);
    bool empty() const { return items.empty() && height <= 0; }
};

struct Group {
    QString field;               // the group changes when this field's value changes
    Band header;
    Band footer;
    bool newPageBefore = false;  // read when the group starts (a handler may change it)
    bool keepTogether = false;
    // A page that breaks inside the group starts with its header again, as it printed last.
    bool reprintHeaderOnNewPage = false;
};

struct SubReport {
    data::DataSet* dataSet = nullptr;
    Band header;
    Band detail;
    Band footer;
    // Runs before the sub-report prints under a master row (reopen the dataset for that row here).
    std::function<void(SubReport&)> BeforePrint;
};

class PageReport {
public:
    PageReport();
    ~PageReport();

    QString title;
    QSizeF pageSize{210, 297};                  // portrait A4
    QMarginsF margins{10, 10, 10, 10};          // millimetres
    data::DataSet* dataSet = nullptr;           // no dataset: the bands print once
    Band titleBand;                             // first page only, above the page header
    Band pageHeader;
    Band columnHeader;
    std::vector<Group> groups;                  // outermost first
    Band detail;
    std::vector<SubReport> subReports;
    Band summary;
    Band pageFooter;
    bool printPageHeaderOnFirstPage = true;
    bool printPageFooterOnLastPage = true;
    // The time the printout shows (now unless set).
    QDateTime printTime;
    std::function<void(PageReport&)> BeforePrint;

    bool landscape() const { return pageSize.width() > pageSize.height(); }
    void setLandscape(bool on);
    // Width between the left and right margins.
    double bandWidth() const { return pageSize.width() - margins.left() - margins.right(); }

    // Lays the report out: runs BeforePrint, then through the dataset from its first row.
    std::unique_ptr<PageDocument> generate();

private:
    class Layout;
};

// Text of a field for a report: numbers and dates through the display format when one is given,
// else the field's own display text; an empty text for null.
QString fieldText(const data::DataSet& dataSet, const QString& field, const QString& displayFormat);

} // namespace report
KW_NS_END
