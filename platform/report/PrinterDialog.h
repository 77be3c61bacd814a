#pragma once
// The printer dialog service: where a print asks the user for the printer, the copies and the page
// range. The Qt service shows the platform's print dialog; tests install one that answers without a
// window (for example by printing to a PDF file). Each module has its own installed service.
#include "platform/common/Namespace.h"

#include <QStringList>

#include <memory>

class QPrinter;
class QWidget;

KW_NS_BEGIN
namespace report {

class PrinterDialog {
public:
    virtual ~PrinterDialog() = default;
    // Sets the printer up with the user's choices; false when the user cancels. pageCount bounds
    // the page range the user may choose (0: no range).
    virtual bool choose(QPrinter& printer, int pageCount, QWidget* parent) = 0;
    // Sets the printer up for a print without a dialog (the default printer); false when there is
    // none to print on.
    virtual bool useDefault(QPrinter& printer);
    // As useDefault, on the printer of that name (empty: the default printer).
    virtual bool usePrinter(QPrinter& printer, const QString& name);
    // The printers the system offers, in its order.
    virtual QStringList printerNames();
};

PrinterDialog& printerDialog();
// The file the print dialog proposes for printing to a file: "Report.pdf" in the user's documents
// folder (the home folder when there is none).
QString defaultPrintFile();
// Installs a service and returns the one replaced (null for the built-in Qt one); null restores Qt's.
std::unique_ptr<PrinterDialog> installPrinterDialog(std::unique_ptr<PrinterDialog> dialog);

} // namespace report
KW_NS_END
