#include "platform/report/PrinterDialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

KW_NS_BEGIN
namespace report {

bool PrinterDialog::useDefault(QPrinter& printer)
{
    // QPrinter starts on the system's default printer.
    return !printer.printerName().isEmpty();
}

bool PrinterDialog::usePrinter(QPrinter& printer, const QString& name)
{
    if (!name.isEmpty())
        printer.setPrinterName(name);
    return useDefault(printer);
}

QStringList PrinterDialog::printerNames()
{
    return QPrinterInfo::availablePrinterNames();
}

namespace {
class QtPrinterDialog : public PrinterDialog {
public:
    bool choose(QPrinter& printer, int pageCount, QWidget* parent) override
    {
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, pageCount > 0);
        if (pageCount > 0)
            dialog.setMinMax(1, pageCount);
        return dialog.exec() == QDialog::Accepted;
    }
};

std::unique_ptr<PrinterDialog>& installed()
{
    static std::unique_ptr<PrinterDialog> service;
    return service;
}
} // namespace

PrinterDialog& printerDialog()
{
    static QtPrinterDialog qt;
    auto& s = installed();
    return s ? *s : static_cast<PrinterDialog&>(qt);
}

std::unique_ptr<PrinterDialog> installPrinterDialog(std::unique_ptr<PrinterDialog> dialog)
{
    auto previous = std::move(installed());
    installed() = std::move(dialog);
    return previous;
}

} // namespace report
KW_NS_END
