/*
 * Drops the focus on a locate click and passes title clicks to the shared grid sorter under the
 * WhenNoOrderByMarker rule.
 */
#include "framework/C_Consult_Form5.h"

#include "framework/GridTitleSort.h"

KW_NS_BEGIN

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner, const QString& design)
    : TF_Single_Form5(owner, design), Ui_TF_Consult_Form5(this)
{
}

void TF_Consult_Form5::B_LocalizaClick() { clearActiveControl(); }

void TF_Consult_Form5::CliqueTitulo(QObject* sender) { SortGridQueryByClickedTitle(sender, WhereMarkerRule::WhenNoOrderByMarker); }

KW_NS_END
