#pragma once
// TF_MotivoSintegra: asks the reason for releasing an order. The caller shows it modally, then
// reads ok and Memo1's text. "&Ok" with an empty reason warns and keeps the dialog open.
#include "bindings/TF_MotivoSintegra.h"
#include "framework/C_Single_Form5.h"

class QPlainTextEdit;

KW_NS_BEGIN

class TF_MotivoSintegra : public TF_Single_Form5, public Ui_TF_MotivoSintegra {
    Q_OBJECT
    KW_FORM_CLASS(TF_MotivoSintegra)
public:
    explicit TF_MotivoSintegra(QWidget* owner = nullptr);

    bool ok = false;


public slots:
    void FormShow();
    void B_SairClick();
    void SpeedButton1Click();
    void FormCloseQuery(QObject* sender, bool& canClose);
};

// The dialog made and shown by a caller (null outside that use).
extern ui::FormVariable<TF_MotivoSintegra> F_MotivoSintegra;

KW_NS_END
