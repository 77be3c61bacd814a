/*
 * Finds the printer for a print, with the platform's print dialog or without a window, through one
 * replaceable service. printerDialog() gives the installed service, or the built-in Qt one when
 * the slot is empty. The base class answers everything that needs no dialog, so a replacement has
 * to implement choose() alone.
 */
#include "platform/report/PrinterDialog.h"

#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

KW_NS_BEGIN
namespace report {

bool PrinterDialog::useDefault(QPrinter& printer)
{
    // QPrinter starts on the system's default printer.
    return !printer.printerName().isEmpty();
}

bool PrinterDialog::usePrinter(QPrinter& printer, const QString& name)
{
    // An empty name leaves the printer as it was passed in, and useDefault() then judges the
    // printer it already has.
    if (!name.isEmpty())
        printer.setPrinterName(name);
    return useDefault(printer);
}

QStringList PrinterDialog::printerNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString defaultPrintFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("Report.pdf"));
}

namespace {
class QtPrinterDialog : public PrinterDialog {
public:
    bool choose(QPrinter& printer, int pageCount, QWidget* parent) override
    {
        QPrintDialog dialog(&printer, parent);
        // Printing to a file proposes "Report.pdf" in the user's documents folder.
        if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")); file && printer.outputFileName().isEmpty())
            file->setText(defaultPrintFile());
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
    // The built-in service stays outside the slot, so emptying the slot is enough to bring it
    // back.
    static QtPrinterDialog qt;
    auto& s = installed();
    return s ? *s : static_cast<PrinterDialog&>(qt);
}

std::unique_ptr<PrinterDialog> installPrinterDialog(std::unique_ptr<PrinterDialog> dialog)
{
    // Ownership passes to the caller: a reference taken earlier from printerDialog() to the
    // replaced service lasts only as long as the returned pointer is kept.
    auto previous = std::move(installed());
    installed() = std::move(dialog);
    return previous;
}

} // namespace report
KW_NS_END
