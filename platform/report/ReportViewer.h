#pragma once
// The report viewer: one page of a printout at a time, zoomed to the page's width, the whole page
// or a percentage, scrolled within the page by steps, with page navigation. It reports the page
// shown and a status text ("Página 2 de 5") as they change.
#include "platform/report/PageDocument.h"

#include <QScrollArea>

#include <memory>

KW_NS_BEGIN
namespace report {

class PageCanvas;

enum class ZoomSetting { PageWidth, WholePage, Percentage };

class ReportViewer : public QScrollArea {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    // The pages shown (the viewer keeps them alive); null shows nothing.
    void setPages(std::shared_ptr<const PageSource> pages);
    const PageSource* pages() const { return pages_.get(); }
    int pageCount() const { return pages_ ? pages_->pageCount() : 0; }

    ZoomSetting zoomSetting() const { return zoom_; }
    void setZoomSetting(ZoomSetting zoom);
    // Percentage of the page's real size (100: as printed on a 96 dpi screen).
    int zoomPercentage() const;
    void setZoomPercentage(int percent);

    // 1-based; out-of-range numbers go to the nearest page.
    int absolutePageNo() const { return page_ + 1; }
    void gotoPage(int pageNo);
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(absolutePageNo() - 1); }
    void nextPage() { gotoPage(absolutePageNo() + 1); }
    void lastPage() { gotoPage(pageCount()); }

    // Scrolling within the page; a step is the vertical scroll bar's single step.
    void scrollSteps(int steps);
    void scrollToTop();
    void scrollToBottom();
    bool atTop() const;
    bool atBottom() const;

    QString status() const { return status_; }
    // The page as shown now (for tests and screenshots).
    QImage shownPage() const;

signals:
    void pageChanged(int pageNo);
    void statusChanged(const QString& status);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    void setStatus(const QString& status);
    double dotsPerMm() const;

    std::shared_ptr<const PageSource> pages_;
    PageCanvas* canvas_;
    ZoomSetting zoom_ = ZoomSetting::PageWidth;
    int percent_ = 100;
    int page_ = 0;
    QString status_;
};

} // namespace report
KW_NS_END
