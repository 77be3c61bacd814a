#pragma once
// TF_Consult_Form5: base of query screens. B_LocalizaClick only takes the focus from every control,
// so that a pending edit's exit handler runs: descendants call it first and then query.
// CliqueTitulo re-sorts the query behind a data-aware grid by the clicked column.
#include "bindings/TF_Consult_Form5.h"
#include "framework/C_Single_Form5.h"

KW_NS_BEGIN

class TF_Consult_Form5 : public TF_Single_Form5, public Ui_TF_Consult_Form5 {
    Q_OBJECT
    KW_FORM_CLASS(TF_Consult_Form5)
public:
    explicit TF_Consult_Form5(QWidget* owner = nullptr, const QString& design = QStringLiteral("TF_Consult_Form5"));


public slots:
    void B_LocalizaClick();
    // Title click of a data-aware grid (the sender): sorts its query by the clicked field.
    void CliqueTitulo(QObject* sender);
};

KW_NS_END
