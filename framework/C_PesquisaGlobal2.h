#pragma once
// TF_PesquisaGlobal2: a search form made and freed with the library but opened by no screen. The
// shared search without an order column: "Contendo" heads its operator list, the search button is
// B_Pesquisa, ROWID is an ordinary column, a single match waits for the user's OK, and the search
// text takes the focus when the form is shown.
#include "bindings/TF_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"

KW_NS_BEGIN

class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5, public Ui_TF_PesquisaGlobal2 {
    Q_OBJECT
    KW_FORM_CLASS(TF_PesquisaGlobal2)
public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);

    // DefaultOperator is 1-based in this form's list ("Contendo" 1, "Iniciado" 2, ...).
    data::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

};

extern ui::FormVariable<TF_PesquisaGlobal2> F_PesquisaGlobal2;

KW_NS_END
