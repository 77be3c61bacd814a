#pragma once
// Enter in a search text runs the search: the key is taken before the form's own Enter shortcut
// (its OK item) can claim it. The action runs behind the exception hook.
#include "platform/common/Namespace.h"

#include <functional>

class QWidget;

KW_NS_BEGIN

void RunOnEnter(QWidget& edit, std::function<void()> action);

KW_NS_END
