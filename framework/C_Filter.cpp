/*
 * Closes the dialog from either button without recording which one, and hands key presses to
 * MoveFocusOnEnter.
 */
#include "framework/C_Filter.h"

#include "framework/EnterKeyRule.h"

KW_NS_BEGIN

TFilter::TFilter(QWidget* owner, const QString& design)
    : ui::Form(owner, design), Ui_TFilter(this)
{
}

void TFilter::B_OKClick() { closeForm(); }

void TFilter::B_CancelaClick() { closeForm(); }

void TFilter::FormKeyPress(QObject*, QChar& key) { MoveFocusOnEnter(*this, key); }

KW_NS_END
