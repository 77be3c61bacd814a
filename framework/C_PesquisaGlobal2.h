#pragma once
// TF_PesquisaGlobal2: a search form made and freed with the library but opened by no screen. The
// shared search without an order column: "Contendo" heads its operator list, the search button is
// B_Pesquisa, ROWID is an ordinary column, a single match waits for the user's OK, and the search
// text takes the focus when the form is shown.
#include "framework/C_PesquisaGlobal5.h"

KW_NS_BEGIN

class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);

    // DefaultOperator is 1-based in this form's list ("Contendo" 1, "Iniciado" 2, ...).
    data::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    ui::SpeedButton* B_Pesquisa;
};

extern ui::FormVariable<TF_PesquisaGlobal2> F_PesquisaGlobal2;

KW_NS_END
