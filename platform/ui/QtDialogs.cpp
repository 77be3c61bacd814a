/*
 * Shows message, input and save dialogs as Qt widgets over the active window, translating the
 * application's enums, result codes and filter strings to and from Qt's. Each of these dialogs
 * lives on the stack and runs until it closes, so only a plain result leaves the call. Saving uses
 * two free functions around the dialog: one converts the filter beforehand, the other completes
 * the chosen name afterwards. Modal forms run their own loop.
 */
#include "platform/ui/QtDialogs.h"

#include "platform/ui/Form.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

KW_NS_BEGIN
namespace ui {

QString defaultCaption(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Warning: return QStringLiteral("Aviso");
    case MsgIcon::Error: return QStringLiteral("Erro");
    case MsgIcon::Information: return QStringLiteral("Informação");
    case MsgIcon::Confirmation: return QStringLiteral("Confirmação");
    }
    return {};
}

namespace {

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK: return QMessageBox::Ok;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// The button set matters only when Qt reports none of the four known buttons: a Yes/No box has no
// Cancel, so its answer is then No.
int resultCode(int qtButton, MsgButtons buttons)
{
    switch (qtButton) {
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::Cancel: return mrCancel;
    default: return buttons == MsgButtons::YesNo ? mrNo : mrCancel;  // closed by the window frame
    }
}

} // namespace

int QtDialogs::messageBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& caption)
{
    QMessageBox box(qtIcon(icon), caption.isEmpty() ? defaultCaption(icon) : caption, text, qtButtons(buttons),
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("kwMessageBox"));
    return resultCode(box.exec(), buttons);
}

std::optional<QString> QtDialogs::inputText(const QString& caption, const QString& prompt, const QString& initial)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("kwInputBox"));
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    // An accepted empty text is returned as an empty string, which callers can tell from the
    // missing value of a cancelled box.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QStringList nameFiltersFromErpFilter(const QString& erpFilter)
{
    const QStringList parts = erpFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // Both values go into one arg() call, so a "%2" inside the description is not taken for a
        // placeholder.
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters;
}

QString applyDefaultExtension(const QString& fileName, const QString& selectedPattern, const QString& defaultExt)
{
    // Any suffix counts as an extension: "v1.2" has the suffix "2" and stays as typed.
    if (fileName.isEmpty() || defaultExt.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    // Needs a letter, digit or underscore after "*.", so "*.*" does not match. "dados" becomes
    // "dados.txt" with "*.txt *.csv", and "dados.xls" with "*.*" and the default "xls".
    static const QRegularExpression concrete(QStringLiteral(R"(\*\.([A-Za-z0-9_]+))"));
    const auto match = concrete.match(selectedPattern);
    const QString ext = match.hasMatch() ? match.captured(1) : defaultExt;
    return fileName + QLatin1Char('.') + ext;
}

QString QtDialogs::saveFileName(const SaveFileRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.initialDir);
    dialog.setObjectName(QStringLiteral("kwSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's own dialog is a widget of the application, so a driver can find and operate it by its
    // object name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList filters = nameFiltersFromErpFilter(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The pattern list of the chosen filter is the text between its last parentheses.
    const QString selected = dialog.selectedNameFilter();
    // The last parenthesis is used because the description may contain some too: "Planilha
    // (antiga) (*.xls)" gives "*.xls".
    const QString pattern = selected.mid(selected.lastIndexOf(QLatin1Char('(')) + 1).chopped(1);
    return applyDefaultExtension(dialog.selectedFiles().constFirst(), pattern, request.defaultExt);
}

int QtDialogs::showModal(Form& form)
{
    return form.runModalLoop();
}

} // namespace ui
KW_NS_END
