#pragma once
// Printed pages as drawing items in millimetres: what a page report or a text print job produces,
// and what the preview shows, the printer prints and the PDF writer writes. Every output draws the
// same items, so the preview is the printout.
#include "platform/common/Namespace.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

class QPainter;
class QPrinter;

KW_NS_BEGIN
namespace report {

struct Font {
    QString family = QStringLiteral("DejaVu Sans");
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool fixedPitch = false;  // letters of one width (a text print job); family is then a monospace one
    int stretch = 0;          // letter width in per cent of the family's own (0: its own)
    // Stretches the letters to this many per inch when set (text print jobs: 10, 12, 17 cpi ...).
    double charsPerInch = 0;

    // The default family at a size, bold or not.
    static Font sized(double points, bool bold = false)
    {
        Font f;
        f.pointSize = points;
        f.bold = bold;
        return f;
    }
};

// What a text item shows in place of its text when it is a page field: "%1" in the text stands for
// the page number and "%2" for the page count.
enum class PageField { None, PageNumber };

struct PageItem {
    enum class Kind { Text, Line, Rect, Image };
    Kind kind = Kind::Text;
    QRectF rect;            // millimetres from the page's top-left corner
    QString text;
    PageField pageField = PageField::None;
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    QColor color = Qt::black;    // text and line colour
    QColor fill;                 // Rect: the background (invalid: none)
    double lineWidth = 0.2;      // millimetres
    Qt::PenStyle penStyle = Qt::SolidLine;  // Line: dotted for a cut line
    QImage image;

    static PageItem textItem(const QRectF& rect, const QString& text, const Font& font = {},
                             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    static PageItem line(const QPointF& from, const QPointF& to, double width = 0.2);
    static PageItem filledRect(const QRectF& rect, const QColor& fill);
};

struct Page {
    QSizeF sizeMm{210, 297};
    std::vector<PageItem> items;
};

// The pages of one printout. Anything that has pages to show or print offers them through this.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual int pageCount() const = 0;
    virtual QSizeF pageSizeMm(int page) const = 0;
    // Draws page (0-based) with the painter's device coordinates, at dotsPerMm device dots a
    // millimetre; fonts are sized for the painter's device.
    virtual void paintPage(QPainter& painter, int page, double dotsPerMm) const = 0;
    // The printout's title (the PDF's and the print job's name).
    virtual QString title() const { return {}; }
};

class PageDocument : public PageSource {
public:
    PageDocument() = default;
    explicit PageDocument(QString title) : title_(std::move(title)) {}

    Page& addPage(const QSizeF& sizeMm);
    std::vector<Page>& pages() { return pages_; }
    const std::vector<Page>& pages() const { return pages_; }
    void setTitle(const QString& title) { title_ = title; }

    int pageCount() const override { return static_cast<int>(pages_.size()); }
    QSizeF pageSizeMm(int page) const override;
    void paintPage(QPainter& painter, int page, double dotsPerMm) const override;
    QString title() const override { return title_; }

    // The texts of a page as drawn (page fields filled in), in drawing order: for tests and for
    // searching a printout.
    QStringList pageTexts(int page) const;

private:
    std::vector<Page> pages_;
    QString title_;
};

// Draws one item; shared by every page source.
void paintItem(QPainter& painter, const PageItem& item, double dotsPerMm, int pageNumber, int pageCount);
// The text a page item shows on a page.
QString itemText(const PageItem& item, int pageNumber, int pageCount);
// The font for a device: the point size holds on any device whose logical resolution is its own.
QFont qtFont(const Font& font);

// Writes every page to a PDF file (each page in its own size); throws ReportError when the file
// cannot be written.
void writePdf(const PageSource& source, const QString& path);
// Prints to a printer set up by the caller (its page range honoured); throws ReportError when the
// printer cannot start.
void printPages(const PageSource& source, QPrinter& printer);
// One page as an image at the resolution given (dots per inch), white background.
QImage renderPage(const PageSource& source, int page, double dpi);

} // namespace report
KW_NS_END
