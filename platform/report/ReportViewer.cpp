/*
 * Shows one page of a page source as an image in a scroll area. A change of source, page or zoom
 * goes through relayout(), which renders the page at the resolution dotsPerMm() works out, sizes
 * the canvas and updates the status. The page index page_ counts from 0, while callers and signals
 * use numbers from 1.
 */
#include "platform/report/ReportViewer.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

KW_NS_BEGIN
namespace report {

namespace {
// About 3.78 dots a millimetre: at 100 percent a page 210 mm wide takes about 794 pixels.
constexpr double kScreenDotsPerMm = 96 / 25.4;
constexpr int kPageMargin = 8;  // pixels of grey around the page
} // namespace

// Paints the page image, centred on grey.
class PageCanvas : public QWidget {
public:
    // With this attribute Qt does not clear the background first, so paintEvent() must fill the
    // whole widget, even without an image.
    explicit PageCanvas(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        if (image.isNull())
            return;
        // A canvas 1000 pixels wide puts an 800 pixel page at x = 100; a narrower canvas never
        // brings the page closer than the margin.
        const int x = std::max(kPageMargin, (width() - image.width()) / 2);
        p.fillRect(QRect(x + 3, kPageMargin + 3, image.width(), image.height()), QColor(64, 64, 64));
        p.drawImage(x, kPageMargin, image);
    }
};

ReportViewer::ReportViewer(QWidget* parent) : QScrollArea(parent), canvas_(new PageCanvas(this))
{
    setWidget(canvas_);
    // The canvas keeps the size relayout() gives it; the scroll bars depend on that size.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Dark);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setPages(std::shared_ptr<const PageSource> pages)
{
    pages_ = std::move(pages);
    page_ = 0;
    relayout();
    emit pageChanged(absolutePageNo());
}

void ReportViewer::setZoomSetting(ZoomSetting zoom)
{
    zoom_ = zoom;
    relayout();
}

void ReportViewer::setZoomPercentage(int percent)
{
    percent_ = std::clamp(percent, 5, 800);
    zoom_ = ZoomSetting::Percentage;
    relayout();
}

int ReportViewer::zoomPercentage() const
{
    // Worked back from the resolution in use, so the fitted zooms report their effective
    // percentage too.
    return qRound(dotsPerMm() / kScreenDotsPerMm * 100);
}

double ReportViewer::dotsPerMm() const
{
    if (!pages_ || pageCount() == 0)
        return kScreenDotsPerMm * percent_ / 100.0;
    const QSizeF mm = pages_->pageSizeMm(page_);
    // The scroll bar's width is set aside whether or not it shows, so its appearance does not
    // change the scale. With a view of 900 pixels and a bar of 16, 868 remain, about 4.13 dots a
    // millimetre on a 210 mm page. The floor of 50 pixels keeps the scale positive in a tiny view.
    const QSize view = viewport()->size();
    // Room for the page inside the grey margin, and for a vertical scroll bar when it will show.
    const double width = std::max(50, view.width() - 2 * kPageMargin - verticalScrollBar()->sizeHint().width());
    const double height = std::max(50, view.height() - 2 * kPageMargin);
    switch (zoom_) {
    case ZoomSetting::PageWidth: return width / mm.width();
    case ZoomSetting::WholePage: return std::min(width / mm.width(), height / mm.height());
    case ZoomSetting::Percentage: break;
    }
    return kScreenDotsPerMm * percent_ / 100.0;
}

void ReportViewer::gotoPage(int pageNo)
{
    const int count = pageCount();
    const int target = count == 0 ? 0 : std::clamp(pageNo, 1, count) - 1;
    // The page already shown is neither rendered nor scrolled again, but pageChanged is still
    // emitted.
    if (target == page_ && !canvas_->image.isNull()) {
        emit pageChanged(absolutePageNo());
        return;
    }
    page_ = target;
    relayout();
    scrollToTop();
    emit pageChanged(absolutePageNo());
}

void ReportViewer::relayout()
{
    if (!pages_ || pageCount() == 0) {
        canvas_->image = QImage();
        canvas_->resize(viewport()->size());
        setStatus(QString());
        canvas_->update();
        return;
    }
    // renderPage() takes dots an inch, hence the factor 25.4.
    canvas_->image = renderPage(*pages_, page_, dotsPerMm() * 25.4);
    const QSize needed = canvas_->image.size() + QSize(2 * kPageMargin, 2 * kPageMargin);
    // Filling at least the viewport lets the canvas paint the grey and centre a small page itself.
    canvas_->resize(needed.expandedTo(viewport()->size()));
    canvas_->update();
    setStatus(QStringLiteral("Página %1 de %2").arg(absolutePageNo()).arg(pageCount()));
}

void ReportViewer::setStatus(const QString& status)
{
    if (status == status_)
        return;
    status_ = status;
    emit statusChanged(status_);
}

void ReportViewer::scrollSteps(int steps)
{
    QScrollBar* bar = verticalScrollBar();
    // Negative steps scroll up; the scroll bar keeps the value within its range.
    bar->setValue(bar->value() + steps * bar->singleStep());
}

void ReportViewer::scrollToTop()
{
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void ReportViewer::scrollToBottom()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

bool ReportViewer::atTop() const
{
    // When the page fits the view, the range is empty and both atTop() and atBottom() are true.
    return verticalScrollBar()->value() <= verticalScrollBar()->minimum();
}

bool ReportViewer::atBottom() const
{
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

QImage ReportViewer::shownPage() const
{
    return canvas_->image;
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // A fixed percentage gives the same image at any view size; the fitted zooms must be rendered
    // anew.
    if (zoom_ != ZoomSetting::Percentage)
        relayout();
}

} // namespace report
KW_NS_END
