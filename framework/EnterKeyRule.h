#pragma once
// The Enter rule of the simple base forms and the OK/Cancel dialogs: Enter moves the focus to the
// next control, except in a data-aware grid (which moves to its next column itself, wrapping from
// the last to the first) and in a memo (where it breaks the line).
#include "platform/common/Namespace.h"

#include <QChar>

KW_NS_BEGIN

namespace ui {
class Form;
}

// Called from a form's key-press handler with the key it previews: swallows an Enter meant for
// the next control and moves the focus there.
void MoveFocusOnEnter(ui::Form& form, QChar& key);

KW_NS_END
