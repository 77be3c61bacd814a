#pragma once
// The application's exception hook. Every event handler runs behind it: no exception crosses Qt's
// event loop. The silent abort ends the action without a message; any other exception goes to the
// installed handler (the error form registers itself there), or to a plain error message box.
#include "platform/common/Namespace.h"

#include <exception>
#include <functional>

class QObject;

KW_NS_BEGIN
namespace ui {

using ExceptionHandler = std::function<void(QObject* sender, const std::exception& error)>;

// Installs this module's handler and returns the previous one (empty = the message-box default).
ExceptionHandler setExceptionHandler(ExceptionHandler handler);

// Passes an exception that escaped a handler to the installed handler (not for the silent abort).
void handleException(QObject* sender, const std::exception& error);

// Runs an action behind the hook; returns false when it ended by an exception.
bool runGuarded(QObject* sender, const std::function<void()>& action);

} // namespace ui
KW_NS_END
