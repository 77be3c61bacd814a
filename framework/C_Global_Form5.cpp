/*
 * Passes the chosen design on to the base form.
 */
#include "framework/C_Global_Form5.h"

KW_NS_BEGIN

TF_Global_Form5::TF_Global_Form5(QWidget* owner, const QString& design)
    : ui::Form(owner, design), Ui_TF_Global_Form5(this)
{
}

KW_NS_END
