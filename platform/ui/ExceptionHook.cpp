/*
 * Runs actions inside a try block and turns what they throw into a report and a false result.
 * runGuarded catches, handleException hands the error to the installed handler or the default
 * message box, and an ordinary failure during that report goes to stderr.
 */
#include "platform/ui/ExceptionHook.h"

#include "platform/common/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QString>

#include <cstdio>
#include <stdexcept>

KW_NS_BEGIN
namespace ui {

namespace {
ExceptionHandler& installedHandler()
{
    static ExceptionHandler handler;
    return handler;
}

void showDefault(const std::exception& error)
{
    messageBox(QString::fromUtf8(error.what()), MsgIcon::Error, MsgButtons::OK);
}
} // namespace

ExceptionHandler setExceptionHandler(ExceptionHandler handler)
{
    // The swap leaves the previous handler in the parameter, ready to return.
    std::swap(installedHandler(), handler);
    return handler;
}

void handleException(QObject* sender, const std::exception& error)
{
    // The handler itself runs guarded too: a failure while reporting must not reach the event loop.
    try {
        if (const auto& handler = installedHandler())
            handler(sender, error);
        else
            showDefault(error);
    } catch (const SilentAbort&) {
    } catch (const std::exception& nested) {
        std::fprintf(stderr, "exception while reporting \"%s\": %s\n", error.what(), nested.what());
    } catch (...) {
        std::fprintf(stderr, "unknown exception while reporting \"%s\"\n", error.what());
    }
}

bool runGuarded(QObject* sender, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const SilentAbort&) {
    } catch (const std::exception& error) {
        handleException(sender, error);
    } catch (...) {
        // Handlers take a std::exception, so a thrown value of any other type is reported through
        // a generic one.
        handleException(sender, std::runtime_error("Unknown error"));
    }
    return false;
}

} // namespace ui
KW_NS_END
