/*
 * Turns a report's bands into a finished PageDocument, stacking them down the page and breaking to
 * a new page when the next band does not fit. generate() hands over to a Layout, whose run() walks
 * the data set and opens and closes groups as their field values change. Body bands go through
 * emitBand(), which evaluates them for the current row and then places them or holds them while a
 * group is kept together. startPage() and finishPage() draw the fixed bands around that flow.
 * Totals build up in sums_ as rows pass, so a band shows what was added before it was evaluated.
 */
#include "platform/report/PageReport.h"

#include "platform/data/DataSet.h"
#include "platform/report/ReportError.h"
#include "platform/text/DateTimeFormat.h"
#include "platform/text/FloatFormat.h"

#include <QFontMetricsF>

#include <optional>

KW_NS_BEGIN
namespace report {

// The reference points into the items vector, so a later add() can leave it dangling. Finish
// setting up the item first, or find it again with item().
ReportItem& Band::add(ReportItem item)
{
    items.push_back(std::move(item));
    return items.back();
}

ReportItem makeItem(ItemKind kind, const QRectF& rect, const QString& textOrField, const Font& font, Qt::Alignment alignment)
{
    ReportItem item;
    item.kind = kind;
    item.rect = rect;
    // The one string argument serves two purposes: data-bound kinds take it as a field name, the
    // others as literal text, which for SysDate is the prefix and for PageNumber the "%1"/"%2"
    // pattern.
    const bool field = kind == ItemKind::DataText || kind == ItemKind::Memo || kind == ItemKind::Sum;
    (field ? item.field : item.text) = textOrField;
    item.font = font;
    item.alignment = alignment;
    return item;
}

ReportItem& Band::label(const QString& name, const QRectF& rect, const QString& text, const Font& font)
{
    ReportItem& item = add(makeItem(ItemKind::Label, rect, text, font));
    item.name = name;
    return item;
}

ReportItem& Band::dataText(const QString& name, const QRectF& rect, const QString& field, const QString& format)
{
    ReportItem& item = add(makeItem(ItemKind::DataText, rect, field));
    item.name = name;
    item.displayFormat = format;
    return item;
}

// Ignores case, and returns the first match when several items share a name. The pointer is
// subject to the same limit as the reference from add().
ReportItem* Band::item(const QString& name)
{
    for (ReportItem& i : items)
        if (i.name.compare(name, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

namespace {
// A sum without a format of its own gets one with up to ten optional decimals.
QString formatNumber(const QString& format, double value)
{
    return format.isEmpty() ? text::formatFloat(QStringLiteral("0.##########"), value) : text::formatFloat(format, value);
}

// A misspelt or missing field stops the whole report with an error naming it, rather than printing
// a blank.
data::Field& fieldOf(const data::DataSet& dataSet, const QString& name)
{
    data::Field* f = dataSet.findField(name);
    if (!f)
        throw ReportError(QStringLiteral("Campo %1 não encontrado no relatório").arg(name));
    return *f;
}

// Height a wrapped text needs in a width, in millimetres.
double wrappedHeightMm(const QString& text, const Font& font, double widthMm)
{
    // The one-pixel image is never drawn on: it gives the font metrics a device of 720 dpi, fine
    // enough that rounding to whole dots hardly affects the height.
    static QImage probe = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(720 / 25.4 * 1000));
        img.setDotsPerMeterY(qRound(720 / 25.4 * 1000));
        return img;
    }();
    const double dotsPerMm = 720 / 25.4;
    QFontMetricsF fm(qtFont(font), &probe);
    // The height of 1e6 dots is in effect unlimited, so the width alone decides the wrapping. A
    // box 80 mm wide is measured as about 2268 dots (80 * 720 / 25.4).
    const QRectF r = fm.boundingRect(QRectF(0, 0, widthMm * dotsPerMm, 1e6), Qt::TextWordWrap, text);
    return r.height() / dotsPerMm;
}
} // namespace

// The display format applies to numeric and date fields; other types, or an empty format, use the
// field's own display text. A null field gives an empty string whatever the format.
QString fieldText(const data::DataSet& dataSet, const QString& name, const QString& displayFormat)
{
    const data::Field& f = fieldOf(dataSet, name);
    if (f.isNull())
        return {};
    if (!displayFormat.isEmpty()) {
        if (data::isNumericType(f.dataType()))
            return text::formatFloat(displayFormat, f.asFloat());
        if (data::isDateType(f.dataType()))
            return text::formatDateTime(displayFormat, f.asDateTime());
    }
    return f.displayText();
}

// One band as laid out for one row: its height and its items relative to its top.
struct BandInstance {
    double height = 0;
    std::vector<PageItem> items;
};

// The state of a single run. run() gives its document away at the end, so generate() makes a new
// Layout each time and no totals or open groups carry over.
class PageReport::Layout {
public:
    explicit Layout(PageReport& report) : r_(report), doc_(std::make_unique<PageDocument>(report.title)) {}

    std::unique_ptr<PageDocument> run()
    {
        // Fixed once and kept in the report, so that all SysDate items of the printout show the
        // same moment.
        if (!r_.printTime.isValid())
            r_.printTime = QDateTime::currentDateTime();
        std::vector<QString> groupValues(r_.groups.size());
        bool any = false;
        data::DataSet* ds = r_.dataSet;
        const bool rows = ds && ds->active();
        if (rows)
            ds->first();
        for (int i = 0; i < static_cast<int>(r_.groups.size()); ++i)
            startSums(r_.groups[static_cast<std::size_t>(i)].footer, ds);
        startSums(r_.summary, ds);
        startSums(r_.pageFooter, ds);
        // Without an active data set the detail band still prints once, which allows a report made
        // of labels alone. A DataText or Memo item there needs a data set of its own, or
        // instantiate() throws.
        if (!rows) {
            emitBand(r_.detail, ds);
        } else {
            while (!ds->eof()) {
                // The outermost group whose value changed closes itself and every inner group.
                int changed = -1;
                for (int g = 0; g < static_cast<int>(r_.groups.size()); ++g) {
                    // Groups are compared by displayed text and only with the row before, so the
                    // rows must arrive sorted by the group fields: a value that returns later
                    // opens a new group. With city and customer groups, a new city gives changed =
                    // 0 and a new customer in the same city gives 1.
                    const QString v = fieldText(*ds, r_.groups[static_cast<std::size_t>(g)].field, {});
                    if (changed < 0 && (!any || v != groupValues[static_cast<std::size_t>(g)]))
                        changed = g;
                    groupValues[static_cast<std::size_t>(g)] = v;
                }
                if (any && changed >= 0) {
                    // The footers print with the last row of the group current.
                    ds->prior();
                    closeGroups(changed, ds);
                    ds->next();
                }
                if (changed >= 0)
                    openGroups(changed, ds);
                any = true;
                emitBand(r_.detail, ds);
                // Added after the detail band is emitted: outside a kept block, a row that moves
                // to a new page is not yet in the totals of the footer closing the old one.
                addToSums(ds);
                for (SubReport& sub : r_.subReports)
                    runSubReport(sub);
                ds->next();
            }
            if (any) {
                // The loop ended past the last row, so step back on to it for the closing footers
                // and the summary.
                ds->last();
                closeGroups(0, ds);
            }
        }
        emitBand(r_.summary, ds);
        // A report whose bands all came out hidden or empty still gives one page, with its fixed
        // bands.
        if (doc_->pageCount() == 0)
            startPage();
        finishPage(true);
        return std::move(doc_);
    }

private:
    // A running total, identified by the band's address and the item's index. Handlers must
    // therefore not add or remove groups or items during a run.
    struct Sum {
        const Band* band;
        std::size_t item;
        data::DataSet* dataSet;
        double total = 0;
    };

    double bodyTop() const { return r_.margins.top(); }
    double bodyBottom() const { return r_.pageSize.height() - r_.margins.bottom() - footerHeight(); }
    double footerHeight() const { return r_.pageFooter.visible ? r_.pageFooter.height : 0; }

    // Registers the band's Sum items, or sets them back to zero if already registered.
    // openGroups() and runSubReport() call it again for each new group or sub-report run, so
    // totals restart there.
    void startSums(const Band& band, data::DataSet* defaultSet)
    {
        for (std::size_t i = 0; i < band.items.size(); ++i) {
            const ReportItem& item = band.items[i];
            if (item.kind != ItemKind::Sum)
                continue;
            data::DataSet* set = item.dataSet ? item.dataSet : defaultSet;
            bool found = false;
            for (Sum& s : sums_)
                if (s.band == &band && s.item == i) {
                    s.total = 0;
                    s.dataSet = set;
                    found = true;
                }
            if (!found)
                sums_.push_back(Sum{&band, i, set, 0});
        }
    }

    // Feeds every total bound to this data set, whichever band holds it. A group footer can thus
    // total the rows of a sub-report by naming that data set in its item. Null fields add nothing.
    void addToSums(data::DataSet* rowSet)
    {
        for (Sum& s : sums_) {
            if (s.dataSet != rowSet || !rowSet)
                continue;
            const data::Field& f = fieldOf(*rowSet, s.band->items[s.item].field);
            if (!f.isNull())
                s.total += f.asFloat();
        }
    }

    double sumOf(const Band& band, std::size_t item) const
    {
        for (const Sum& s : sums_)
            if (s.band == &band && s.item == item)
                return s.total;
        return 0;
    }

    // Opens group number from and all groups inside it, outermost first.
    void openGroups(int from, data::DataSet* ds)
    {
        openHeaders_.resize(r_.groups.size());
        for (int g = from; g < static_cast<int>(r_.groups.size()); ++g) {
            Group& group = r_.groups[static_cast<std::size_t>(g)];
            startSums(group.footer, ds);
            // The outermost kept group owns the block; kept groups inside it simply join, since
            // keepLevel_ is already set.
            if (group.keepTogether && keepLevel_ < 0) {
                keepLevel_ = g;
                block_.clear();
            }
            // Skipped while the page has no body band yet, so the first group does not leave an
            // empty page before it.
            if (group.newPageBefore && pageHasBody_)
                pendingNewPage_ = true;
            // Emitted before it is stored in openHeaders_: if this header itself causes the page
            // break, reprintOpenHeaders() repeats the outer headers and not this one as well.
            emitBand(group.header, ds);
            // Kept as it printed, for the pages the group runs on to.
            if (group.reprintHeaderOnNewPage && !group.header.empty() && group.header.visible && group.header.height > 0)
                openHeaders_[static_cast<std::size_t>(g)] = instantiate(group.header, ds);
        }
    }

    // Closes from the innermost group out to downTo, the reverse of openGroups(). The footer is
    // emitted before its header is forgotten, so a footer that moves to a new page can still have
    // the header above it; it also comes before placeBlock(), so it belongs to the kept block.
    void closeGroups(int downTo, data::DataSet* ds)
    {
        for (int g = static_cast<int>(r_.groups.size()) - 1; g >= downTo; --g) {
            emitBand(r_.groups[static_cast<std::size_t>(g)].footer, ds);
            if (static_cast<std::size_t>(g) < openHeaders_.size())
                openHeaders_[static_cast<std::size_t>(g)].reset();
            if (keepLevel_ == g) {
                keepLevel_ = -1;
                placeBlock();
            }
        }
    }

    void runSubReport(SubReport& sub)
    {
        // Runs before the data set is read, so the handler can choose or filter the rows for the
        // current master row.
        if (sub.BeforePrint)
            sub.BeforePrint(sub);
        data::DataSet* ds = sub.dataSet;
        if (!ds || !ds->active())
            return;
        startSums(sub.footer, ds);
        emitBand(sub.header, ds);
        for (ds->first(); !ds->eof(); ds->next()) {
            emitBand(sub.detail, ds);
            addToSums(ds);
        }
        // The loop leaves the set past its end; the footer's fields should show the last row.
        if (!ds->isEmpty())
            ds->last();
        emitBand(sub.footer, ds);
    }

    // Copies the band's visible items with their values for the current row. Horizontal positions
    // already include the left margin, while vertical ones stay relative to the band's top until
    // put() shifts them.
    BandInstance instantiate(Band& band, data::DataSet* ds)
    {
        BandInstance out;
        out.height = band.height;
        for (std::size_t i = 0; i < band.items.size(); ++i) {
            const ReportItem& item = band.items[i];
            if (!item.visible)
                continue;
            const QRectF rect = item.rect.translated(r_.margins.left(), 0);
            data::DataSet* set = item.dataSet ? item.dataSet : ds;
            PageItem p;
            p.rect = rect;
            p.font = item.font;
            p.alignment = item.alignment;
            p.color = item.color;
            p.lineWidth = item.lineWidth;
            switch (item.kind) {
            case ItemKind::Label:
                p.text = item.text;
                break;
            case ItemKind::DataText:
            case ItemKind::Memo:
                if (!set)
                    throw ReportError(QStringLiteral("O item %1 do relatório não tem dados").arg(item.name));
                p.text = fieldText(*set, item.field, item.displayFormat);
                if (item.kind == ItemKind::Memo) {
                    p.wordWrap = true;
                    const double need = wrappedHeightMm(p.text, item.font, rect.width());
                    // A memo grows its own box and the band, but other items keep their places.
                    // One at 2 mm from the top that needs 9 mm makes a 6 mm band 11 mm high.
                    if (need > rect.height()) {
                        p.rect.setHeight(need);
                        out.height = std::max(out.height, rect.top() + need);
                    }
                }
                break;
            case ItemKind::SysDate:
                p.text = item.text
                         + text::formatDateTime(item.displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss")
                                                                             : item.displayFormat,
                                                r_.printTime);
                break;
            case ItemKind::PageNumber:
                // The placeholders stay in the text and are filled in when the page is painted,
                // because the page count is not known during layout.
                p.text = item.text.isEmpty() ? QStringLiteral("%1") : item.text;
                p.pageField = PageField::PageNumber;
                break;
            case ItemKind::Sum:
                p.text = formatNumber(item.displayFormat, sumOf(band, i));
                break;
            case ItemKind::Line:
                p.kind = PageItem::Kind::Line;
                // A line item is reduced to one edge of its box: the left edge if the box is
                // taller than wide, otherwise the top edge.
                p.rect = rect.height() > rect.width() ? QRectF(rect.topLeft(), QPointF(rect.left(), rect.bottom()))
                                                      : QRectF(rect.topLeft(), QPointF(rect.right(), rect.top()));
                break;
            case ItemKind::Shape:
                p.kind = PageItem::Kind::Rect;
                break;
            case ItemKind::Image:
                p.kind = PageItem::Kind::Image;
                p.image = item.image;
                break;
            }
            out.items.push_back(std::move(p));
        }
        // Inserted first so that it is painted beneath the other items, and built last so that it
        // covers the height after any memo has grown.
        if (band.color.isValid())
            out.items.insert(out.items.begin(),
                             PageItem::filledRect(QRectF(r_.margins.left(), 0, r_.bandWidth(), out.height), band.color));
        return out;
    }

    // Lays a band out for the current row (nothing when hidden by its handler or empty).
    void emitBand(Band& band, data::DataSet* ds)
    {
        if (band.empty())
            return;
        if (band.BeforePrint)
            band.BeforePrint(band);
        if (!band.visible || band.height <= 0) {
            if (band.AfterPrint)
                band.AfterPrint(band);
            return;
        }
        // The values are copied here, so AfterPrint may change the band without affecting this
        // print, even if the copy is still waiting in block_.
        BandInstance inst = instantiate(band, ds);
        if (band.AfterPrint)
            band.AfterPrint(band);
        if (keepLevel_ >= 0)
            block_.push_back(std::move(inst));
        else
            place(std::move(inst));
    }

    void placeBlock()
    {
        double total = 0;
        for (const BandInstance& b : block_)
            total += b.height;
        if (pendingNewPage_ && pageHasBody_) {
            finishPage(false);
            pendingNewPage_ = false;
        }
        ensurePage();
        // A block moves to a new page only if it fits there whole. With 77 mm free and 247 mm on a
        // fresh page, a block of 100 mm moves, while one of 300 mm starts here and breaks between
        // its bands.
        const double free = bodyBottom() - y_;
        const double fresh = bodyBottom() - firstBodyY();
        if (total > free && pageHasBody_ && total <= fresh)
            finishPage(false);
        std::vector<BandInstance> block = std::move(block_);
        block_.clear();
        for (BandInstance& b : block)
            place(std::move(b));
    }

    void ensurePage()
    {
        if (!page_)
            startPage();
    }

    double firstBodyY() const { return firstBodyY_; }

    void place(BandInstance inst)
    {
        if (pendingNewPage_ && pageHasBody_) {
            finishPage(false);
            pendingNewPage_ = false;
            startPage();
            reprintOpenHeaders();
        }
        ensurePage();
        // The tolerance keeps rounding errors from pushing out a band that fills the page exactly.
        // A band taller than the page is still placed when no body band precedes it, otherwise it
        // would start new pages forever.
        if (y_ + inst.height > bodyBottom() + 1e-6 && pageHasBody_) {
            finishPage(false);
            startPage();
            reprintOpenHeaders();
        }
        put(inst, y_);
        y_ += inst.height;
        pageHasBody_ = true;
    }

    // The headers of the groups that go on over a page break, outermost first.
    void reprintOpenHeaders()
    {
        for (const std::optional<BandInstance>& header : openHeaders_) {
            if (!header)
                continue;
            put(*header, y_);
            y_ += header->height;
        }
    }

    void put(const BandInstance& inst, double top)
    {
        for (PageItem item : inst.items) {
            item.rect.translate(0, top);
            page_->items.push_back(std::move(item));
        }
    }

    // page_ points into the document's page vector, which addPage() may reallocate, so it is
    // replaced here and must not be kept elsewhere. It has to be set before placeFixed(), which
    // draws through it.
    void startPage()
    {
        page_ = &doc_->addPage(r_.pageSize);
        y_ = bodyTop();
        pageHasBody_ = false;
        const bool first = doc_->pageCount() == 1;
        if (first)
            placeFixed(r_.titleBand);
        if (!first || r_.printPageHeaderOnFirstPage)
            placeFixed(r_.pageHeader);
        placeFixed(r_.columnHeader);
        // Marks where the body begins below the fixed bands; placeBlock() uses it to work out the
        // room on a fresh page.
        firstBodyY_ = y_;
    }

    // For title and header bands: they go straight on to the page, with no fit check and no kept
    // block, since place() here could start another page from within startPage().
    void placeFixed(Band& band)
    {
        if (band.empty())
            return;
        if (band.BeforePrint)
            band.BeforePrint(band);
        if (!band.visible)
            return;
        BandInstance inst = instantiate(band, r_.dataSet);
        put(inst, y_);
        y_ += inst.height;
        if (band.AfterPrint)
            band.AfterPrint(band);
    }

    // Draws the footer up against the bottom margin, wherever the body ended, in the room
    // bodyBottom() reserved. Clearing page_ makes the next ensurePage() start a new page.
    void finishPage(bool last)
    {
        if (!page_)
            return;
        Band& footer = r_.pageFooter;
        if (!footer.empty() && (!last || r_.printPageFooterOnLastPage)) {
            if (footer.BeforePrint)
                footer.BeforePrint(footer);
            if (footer.visible) {
                BandInstance inst = instantiate(footer, r_.dataSet);
                put(inst, r_.pageSize.height() - r_.margins.bottom() - inst.height);
            }
            if (footer.AfterPrint)
                footer.AfterPrint(footer);
        }
        page_ = nullptr;
    }

    PageReport& r_;
    std::unique_ptr<PageDocument> doc_;
    Page* page_ = nullptr;
    double y_ = 0;
    double firstBodyY_ = 0;
    bool pageHasBody_ = false;
    bool pendingNewPage_ = false;
    int keepLevel_ = -1;
    std::vector<BandInstance> block_;
    std::vector<Sum> sums_;
    // The header of each open group that reprints on a new page, as it printed.
    std::vector<std::optional<BandInstance>> openHeaders_;
};

PageReport::PageReport() = default;
PageReport::~PageReport() = default;

void PageReport::setLandscape(bool on)
{
    // Swaps width and height only when the orientation changes, so repeating a call does not turn
    // the page back.
    if (on != landscape())
        pageSize.transpose();
}

std::unique_ptr<PageDocument> PageReport::generate()
{
    // Runs before Layout is built, because its constructor already copies the title into the
    // document.
    if (BeforePrint)
        BeforePrint(*this);
    return Layout(*this).run();
}

} // namespace report
KW_NS_END
