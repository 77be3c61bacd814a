#include "platform/report/OpenDocument.h"

#include <QDesktopServices>
#include <QUrl>

KW_NS_BEGIN
namespace report {

namespace {
DocumentOpener& installed()
{
    static DocumentOpener opener;
    return opener;
}
} // namespace

bool openDocument(const QString& path)
{
    if (installed())
        return installed()(path);
    // The path travels as one argument of a file URL: nothing of it reaches a shell.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

DocumentOpener installDocumentOpener(DocumentOpener opener)
{
    DocumentOpener previous = std::move(installed());
    installed() = std::move(opener);
    return previous;
}

} // namespace report
KW_NS_END
