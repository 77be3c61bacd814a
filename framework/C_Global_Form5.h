#pragma once
// TF_Global_Form5: the white tool-bar frame at the root of the base forms (a top panel holding the
// tool bar, a separator and a bottom line). It has no behaviour; derived designs put their buttons
// into ToolBar1.
#include "bindings/TF_Global_Form5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

KW_NS_BEGIN

class TF_Global_Form5 : public ui::Form, public Ui_TF_Global_Form5 {
    Q_OBJECT
    KW_FORM_CLASS(TF_Global_Form5)
public:
    explicit TF_Global_Form5(QWidget* owner = nullptr, const QString& design = QStringLiteral("TF_Global_Form5"));

};

KW_NS_END
