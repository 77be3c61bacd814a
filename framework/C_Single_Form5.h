#pragma once
// TF_Single_Form5: base of simple dialogs. Sizeable, previews keys, closes with B_Sair or Esc (the
// form's menu item Sair1) and moves to the next control on Enter (not in grids and memos).
// Descendants that declare their own FormCreate, FormShow, FormDestroy or FormKeyPress slot call
// the base one first.
#include "bindings/TF_Single_Form5.h"
#include "framework/C_Global_Form5.h"

KW_NS_BEGIN

class TF_Single_Form5 : public TF_Global_Form5, public Ui_TF_Single_Form5 {
    Q_OBJECT
    KW_FORM_CLASS(TF_Single_Form5)
public:
    explicit TF_Single_Form5(QWidget* owner = nullptr, const QString& design = QStringLiteral("TF_Single_Form5"));


public slots:
    void B_SairClick();
    void Sair1Click();
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void FormKeyPress(QObject* sender, QChar& key);
};

KW_NS_END
