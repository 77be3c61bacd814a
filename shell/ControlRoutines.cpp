// HabilitaControles of unit U_KORVO: a screen's controls switched between editable and not.
#include "shell/U_KORVO.h"

#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/TNumEdit.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

KW_NS_BEGIN

namespace {

enum class Family { TextEntry, Enableable, Other };

// Text entries (plain and data-aware edits) become read-only; the kinds the ERP lists (other
// edits, buttons, check boxes, radio groups, date edits, lookup combos, grids) become disabled;
// everything else (labels, panels, plain combos, lone radio buttons ...) is left alone.
Family familyOf(const QWidget* w)
{
    if (qobject_cast<const ui::DateEdit*>(w) || qobject_cast<const ui::TNumEdit*>(w)) return Family::Enableable;
    if (qobject_cast<const QLineEdit*>(w)) return Family::TextEntry;
    if (qobject_cast<const QRadioButton*>(w)) return Family::Other;
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const ui::RadioGroup*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const ui::LookupCombo*>(w) || qobject_cast<const grid::GridView*>(w))
        return Family::Enableable;
    return Family::Other;
}

// A control the ERP treats as one piece (its inner widgets are its own business).
bool isLeafControl(const QWidget* w)
{
    return familyOf(w) == Family::Enableable && !qobject_cast<const ui::RadioGroup*>(w);
}

} // namespace

void HabilitaControles(QWidget& container, bool habilita)
{
    for (QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!isLeafControl(child) && !child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
            HabilitaControles(*child, habilita);
        switch (familyOf(child)) {
        case Family::TextEntry: static_cast<QLineEdit*>(child)->setReadOnly(!habilita); break;
        case Family::Enableable: child->setEnabled(habilita); break;
        case Family::Other: break;
        }
    }
}

KW_NS_END
