/*
 * Sends each dialog request to the service installed in this module, or to a built-in Qt service
 * while none is installed.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/QtDialogs.h"

KW_NS_BEGIN
namespace ui {

namespace {
// This module's installed service; null means the built-in Qt service.
std::unique_ptr<DialogService>& installed()
{
    static std::unique_ptr<DialogService> service;
    return service;
}
} // namespace

DialogService& dialogs()
{
    static QtDialogs qtService;
    auto& service = installed();
    return service ? *service : qtService;
}

std::unique_ptr<DialogService> installDialogs(std::unique_ptr<DialogService> service)
{
    // After the swap the parameter holds the previous service, so its ownership passes to the
    // caller.
    std::swap(installed(), service);
    return service;
}

int messageBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& caption)
{
    return dialogs().messageBox(text, icon, buttons, caption);
}

} // namespace ui
KW_NS_END
