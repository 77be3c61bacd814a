#include "framework/EnterKeyRule.h"

#include "platform/ui/Form.h"

#include <QPlainTextEdit>
#include <QTextEdit>

KW_NS_BEGIN

namespace {

bool isMemo(const QWidget* control)
{
    return qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QTextEdit*>(control);
}

// Data-aware grids take Enter themselves (next column) and say so with this property.
bool handlesEnterItself(const QWidget* control)
{
    return control->property("kwHandlesEnter").toBool();
}

} // namespace

void MoveFocusOnEnter(ui::Form& form, QChar& key)
{
    if (key != QChar(u'\r'))
        return;
    const QWidget* control = form.activeControl();
    if (!control || isMemo(control) || handlesEnterItself(control))
        return;
    key = QChar();
    form.selectNextControl(true);
}

KW_NS_END
