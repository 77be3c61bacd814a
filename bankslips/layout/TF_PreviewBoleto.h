#pragma once
// The bank-slip preview: the report preview opening on the whole page.
#include "bindings/TF_PreviewBoleto.h"
#include "framework/C_Preview.h"

KW_NS_BEGIN

class TF_PreviewBoleto : public TF_Preview, public Ui_TF_PreviewBoleto {
    Q_OBJECT
    KW_FORM_CLASS(TF_PreviewBoleto)
public:
    explicit TF_PreviewBoleto(QWidget* owner = nullptr);
};

KW_NS_END
