#include "platform/report/PageDocument.h"

#include "platform/report/ReportError.h"

#include <QFile>
#include <QHash>
#include <QFontMetricsF>
#include <QtMath>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

KW_NS_BEGIN
namespace report {

namespace {
constexpr double kMmPerInch = 25.4;
// The resolution text is laid out at, as on paper (see paintItem).
constexpr double kLayoutDotsPerMm = 600 / kMmPerInch;
// The narrowest a line of text is drawn to fit its box, in parts of its own width.
constexpr double kMenorLargura = 0.85;

// Width of one letter of a monospace family, in points, at 100 points (measured once per family).
double advanceAt100(const QString& family)
{
    static QHash<QString, double> cache;
    auto it = cache.find(family);
    if (it != cache.end())
        return *it;
    QFont f(family);
    f.setPointSizeF(100);
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(qRound(72 / kMmPerInch * 1000));  // 72 dpi: one pixel is one point
    probe.setDotsPerMeterY(qRound(72 / kMmPerInch * 1000));
    const double w = QFontMetricsF(f, &probe).horizontalAdvance(QLatin1Char('M'));
    return *cache.insert(family, w > 0 ? w : 60.0);
}
} // namespace

PageItem PageItem::textItem(const QRectF& rect, const QString& text, const Font& font, Qt::Alignment alignment)
{
    PageItem item;
    item.kind = Kind::Text;
    item.rect = rect;
    item.text = text;
    item.font = font;
    item.alignment = alignment;
    return item;
}

PageItem PageItem::line(const QPointF& from, const QPointF& to, double width)
{
    PageItem item;
    item.kind = Kind::Line;
    item.rect = QRectF(from, to);
    item.lineWidth = width;
    return item;
}

PageItem PageItem::filledRect(const QRectF& rect, const QColor& fill)
{
    PageItem item;
    item.kind = Kind::Rect;
    item.rect = rect;
    item.fill = fill;
    item.color = QColor();
    return item;
}

QFont qtFont(const Font& font)
{
    QFont f(font.family);
    double points = font.pointSize;
    if (font.charsPerInch > 0) {
        f.setStyleHint(QFont::Monospace);
        f.setFixedPitch(true);
        points = (72.0 / font.charsPerInch) * 100.0 / advanceAt100(font.family);
    }
    f.setPointSizeF(points);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    if (font.stretch > 0)
        f.setStretch(font.stretch);
    if (font.fixedPitch)
        f.setFixedPitch(true);
    return f;
}

namespace {

// How much a text of so many letters an inch is to be narrowed or widened on the painter's device:
// a device draws letters at whole dots of its own, so that they come out a little wider or
// narrower than asked, which a long line would add up to a letter or more. 1 for other texts.
double letterScale(const QFont& font, double charsPerInch, const QPainter& painter, double dotsPerMm)
{
    if (charsPerInch <= 0 || !painter.device())
        return 1;
    const double drawn = QFontMetricsF(font, painter.device()).horizontalAdvance(QLatin1Char('M'));
    return drawn > 0 ? dotsPerMm * kMmPerInch / charsPerInch / drawn : 1;
}

} // namespace

QString itemText(const PageItem& item, int pageNumber, int pageCount)
{
    if (item.pageField == PageField::PageNumber) {
        QString t = item.text;
        t.replace(QLatin1String("%1"), QString::number(pageNumber));
        t.replace(QLatin1String("%2"), QString::number(pageCount));
        return t;
    }
    return item.text;
}

void paintItem(QPainter& painter, const PageItem& item, double dotsPerMm, int pageNumber, int pageCount)
{
    const QRectF r(item.rect.left() * dotsPerMm, item.rect.top() * dotsPerMm, item.rect.width() * dotsPerMm,
                   item.rect.height() * dotsPerMm);
    switch (item.kind) {
    case PageItem::Kind::Text: {
        const QString text = itemText(item, pageNumber, pageCount);
        if (text.isEmpty())
            return;
        // Text is laid out at paper's resolution and scaled down to the device: at a screen's few
        // dots a letter the font's hinting widens every letter, and the text would no longer fit
        // the room it has on paper (the last letters cut, values against their labels).
        const double escala = std::min(1.0, dotsPerMm / kLayoutDotsPerMm);
        QFont fonte = qtFont(item.font);
        fonte.setPointSizeF(fonte.pointSizeF() / escala);
        painter.save();
        painter.translate(r.topLeft());
        painter.scale(escala, escala);
        const QRectF caixa(0, 0, r.width() / escala, r.height() / escala);
        painter.setFont(fonte);
        painter.setPen(item.color);
        int flags = static_cast<int>(item.alignment);
        if (item.wordWrap)
            flags |= Qt::TextWordWrap;
        painter.setClipRect(caixa.adjusted(0, 0, 0, item.wordWrap ? 0 : caixa.height()));
        // Letters of so many an inch keep to their columns: the text is drawn narrowed or widened by
        // what the device's letters differ from the width asked. A line of proportional text a little
        // wider than its box (a wider family in place of the layout's) is narrowed to fit, as far as
        // kMenorLargura, rather than cut.
        double fator = letterScale(fonte, item.font.charsPerInch, painter, dotsPerMm / escala);
        if (item.font.charsPerInch <= 0 && !item.wordWrap && caixa.width() > 0) {
            const double largura = QFontMetricsF(fonte, painter.device()).horizontalAdvance(text);
            if (largura > caixa.width())
                fator = std::max(kMenorLargura, caixa.width() / largura);
        }
        QRectF onde = caixa;
        if (fator != 1) {
            painter.scale(fator, 1);
            onde.setWidth(caixa.width() / fator);
        }
        painter.drawText(onde, flags, text);
        painter.restore();
        break;
    }
    case PageItem::Kind::Line: {
        QPen pen(item.color);
        pen.setWidthF(std::max(1.0, item.lineWidth * dotsPerMm));
        pen.setStyle(item.penStyle);
        painter.setPen(pen);
        painter.drawLine(r.topLeft(), r.bottomRight());
        break;
    }
    case PageItem::Kind::Rect:
        if (item.fill.isValid())
            painter.fillRect(r, item.fill);
        if (item.color.isValid()) {
            QPen pen(item.color);
            pen.setWidthF(std::max(1.0, item.lineWidth * dotsPerMm));
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
        }
        break;
    case PageItem::Kind::Image:
        if (!item.image.isNull())
            painter.drawImage(r, item.image);
        break;
    }
}

Page& PageDocument::addPage(const QSizeF& sizeMm)
{
    pages_.push_back(Page{sizeMm, {}});
    return pages_.back();
}

QSizeF PageDocument::pageSizeMm(int page) const
{
    return page >= 0 && page < pageCount() ? pages_[static_cast<std::size_t>(page)].sizeMm : QSizeF(210, 297);
}

void PageDocument::paintPage(QPainter& painter, int page, double dotsPerMm) const
{
    if (page < 0 || page >= pageCount())
        return;
    for (const PageItem& item : pages_[static_cast<std::size_t>(page)].items)
        paintItem(painter, item, dotsPerMm, page + 1, pageCount());
}

QStringList PageDocument::pageTexts(int page) const
{
    QStringList texts;
    if (page < 0 || page >= pageCount())
        return texts;
    for (const PageItem& item : pages_[static_cast<std::size_t>(page)].items)
        if (item.kind == PageItem::Kind::Text)
            texts << itemText(item, page + 1, pageCount());
    return texts;
}

namespace {
QPageSize pageSizeOf(const QSizeF& mm)
{
    return QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}
} // namespace

void writePdf(const PageSource& source, const QString& path)
{
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, probe.errorString()));
    probe.close();
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setTitle(source.title());
    writer.setCreator(QStringLiteral("Korvo"));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const int pages = std::max(1, source.pageCount());
    writer.setPageSize(pageSizeOf(source.pageSizeMm(0)));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
    const double dotsPerMm = writer.resolution() / kMmPerInch;
    for (int p = 0; p < pages; ++p) {
        if (p > 0) {
            writer.setPageSize(pageSizeOf(source.pageSizeMm(p)));
            writer.newPage();
        }
        source.paintPage(painter, p, dotsPerMm);
    }
    painter.end();
}

void printPages(const PageSource& source, QPrinter& printer)
{
    printer.setDocName(source.title());
    printer.setFullPage(true);
    int from = 1;
    int to = source.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    if (from > to)
        return;
    printer.setPageSize(pageSizeOf(source.pageSizeMm(from - 1)));
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Não foi possível iniciar a impressão em %1").arg(printer.printerName()));
    const double dotsPerMm = printer.resolution() / kMmPerInch;
    for (int p = from; p <= to; ++p) {
        if (p > from) {
            printer.setPageSize(pageSizeOf(source.pageSizeMm(p - 1)));
            printer.newPage();
        }
        source.paintPage(painter, p - 1, dotsPerMm);
    }
    painter.end();
}

QImage renderPage(const PageSource& source, int page, double dpi)
{
    const QSizeF mm = source.pageSizeMm(page);
    const double dotsPerMm = dpi / kMmPerInch;
    QImage image(QSize(qCeil(mm.width() * dotsPerMm), qCeil(mm.height() * dotsPerMm)), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    source.paintPage(painter, page, dotsPerMm);
    return image;
}

} // namespace report
KW_NS_END
