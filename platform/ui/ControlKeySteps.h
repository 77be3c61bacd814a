#pragma once
// A control that takes its own steps in a key's way through its form (a grid, whose keys reach
// an inner view): the form calls them in their places in the chain (Form::dispatchKey), so the
// control's key-down runs before the form's key-press as for any other control. Clearing the key
// (0, a null character) ends the chain.
#include "platform/common/Namespace.h"

#include <QChar>
#include <Qt>

KW_NS_BEGIN
namespace ui {

class ControlKeySteps {
public:
    virtual void controlKeyDown(int& key, Qt::KeyboardModifiers shift) = 0;
    virtual void controlKeyPress(QChar& ch) = 0;

protected:
    ~ControlKeySteps() = default;
};

} // namespace ui
KW_NS_END
