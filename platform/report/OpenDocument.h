#pragma once
// Opens a file with the program the desktop associates with it (a spreadsheet, a PDF). Tests and
// the host stand-in install their own opener to see what would be opened.
#include "platform/common/Namespace.h"

#include <QString>

#include <functional>

KW_NS_BEGIN
namespace report {

using DocumentOpener = std::function<bool(const QString& path)>;

// False when no program could open it.
bool openDocument(const QString& path);
// Installs an opener and returns the one replaced (empty for the desktop's).
DocumentOpener installDocumentOpener(DocumentOpener opener);

} // namespace report
KW_NS_END
