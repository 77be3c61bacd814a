#include "framework/C_Global_Form5.h"

KW_NS_BEGIN

TF_Global_Form5::TF_Global_Form5(QWidget* owner, const QString& design)
    : ui::Form(owner, design),
      Panel_ToolBar(component<ui::Panel>(QStringLiteral("Panel_ToolBar"))),
      ToolBar1(component<ui::Panel>(QStringLiteral("ToolBar1")))
{
}

KW_NS_END
