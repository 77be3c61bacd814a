#pragma once
// Shows a wait cursor for the lifetime of the guard (the hourglass, or the SQL-wait cursor while a
// query runs) and puts the previous cursor back however the block ends.
#include "platform/common/Namespace.h"

#include <QApplication>

KW_NS_BEGIN
namespace ui {

class WaitCursor {
public:
    enum Kind { Hourglass, SqlWait };
    explicit WaitCursor(Kind kind = Hourglass)
    {
        QApplication::setOverrideCursor(kind == Hourglass ? Qt::WaitCursor : Qt::BusyCursor);
    }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace ui
KW_NS_END
