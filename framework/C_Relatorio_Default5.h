#pragma once
// TF_Relatorio_Default5: the default layout of the listings: A4 portrait; a page header with the
// title (right-aligned) and the company's logo over a line; a page footer with the product line's
// name, "Emissão:" with the print date and time and "Página:" with the page number over a line.
// The logo is read once per report, when the report first prints; a company without one prints none.
#include "platform/report/PageReport.h"

#include <memory>

KW_NS_BEGIN

class TF_Relatorio_Default5 {
public:
    TF_Relatorio_Default5();
    virtual ~TF_Relatorio_Default5();

    report::PageReport& report() { return report_; }
    // The title label's text.
    void setTitle(const QString& title);
    QString title() const;
    // Lays the report out.
    std::shared_ptr<const report::PageSource> generate();
    // Shows the report in the preview form (modally) and returns when it closes.
    void preview(QWidget* owner = nullptr);

    // Turns the page to landscape and moves the footer's date and page items to the right by the
    // width gained (328 units of 1/96 inch, as the layout's units are screen pixels).
    void turnToLandscape();

    // Units of the layout (screen pixels at 96 a inch) in millimetres.
    static double mm(double units) { return units * 25.4 / 96.0; }

protected:
    report::ReportItem& headerItem(const QString& name);
    report::ReportItem& footerItem(const QString& name);

private:
    void CarregaLogotipo();

    report::PageReport report_;
    int logoTag_ = 0;
};

KW_NS_END
