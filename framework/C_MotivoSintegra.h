#pragma once
// TF_MotivoSintegra: asks the reason for releasing an order. The caller shows it modally, then
// reads ok and Memo1's text. "&Ok" with an empty reason warns and keeps the dialog open.
#include "framework/C_Single_Form5.h"

class QPlainTextEdit;

KW_NS_BEGIN

class TF_MotivoSintegra : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MotivoSintegra(QWidget* owner = nullptr);

    bool ok = false;

    ui::SpeedButton* SpeedButton1;
    QPlainTextEdit* Memo1;

public slots:
    void FormShow();
    void B_SairClick();
    void SpeedButton1Click();
    void FormCloseQuery(QObject* sender, bool& canClose);
};

// The dialog made and shown by a caller (null outside that use).
extern ui::FormVariable<TF_MotivoSintegra> F_MotivoSintegra;

KW_NS_END
