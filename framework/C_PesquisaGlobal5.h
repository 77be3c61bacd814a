#pragma once
// TF_PesquisaGlobal5: the shared search form. A caller hands Open a complete SELECT and gets back
// one column of the row the user chose, or a null variant when the user cancels. The user may
// restrict the rows by one column and an operator (the typed value is always a bound parameter),
// sort by a clicked title, and a search that finds exactly one row confirms it at once. A column
// named ROWID is neither shown nor offered for searching. One instance serves the whole library;
// Open is not re-entrant.
#include "bindings/TF_PesquisaGlobal5.h"
#include "platform/data/Variant.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class QAction;
class QRadioButton;

KW_NS_BEGIN

namespace data {
class Query;
class DataSet;
}
namespace grid {
class GridView;
}

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// How the members of the search-form family differ (the others reuse this form's behaviour).
struct PesquisaVariante {
    bool hidesRowId = true;
    bool confirmsSingleMatch = true;
    bool focusesSearchText = false;  // on show, also when the panel is not in use
};

class TF_PesquisaGlobal5 : public ui::Form, public Ui_TF_PesquisaGlobal5 {
    Q_OBJECT
    KW_FORM_CLASS(TF_PesquisaGlobal5)
public:
    using Variante = PesquisaVariante;

    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr, const QString& design = QStringLiteral("TF_PesquisaGlobal5"),
                                Variante variante = Variante());

    // DefaultField and DefaultOperator are 1-based (the operator in ComboBox2's order).
    data::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                       const QString& OrderField);
    // The search button: B_Localiza, or B_Pesquisa in the second form.
    ui::SpeedButton* BotaoPesquisa;

    // The bound parameter that carries the search value.
    static constexpr const char* kSearchParam = "PESQUISA";

public slots:
    void FormShow();
    void B_OKClick();
    void B_CancelaClick();
    void B_LocalizaClick();
    void Pesquisar1Click();
    void Localizar1Click();
    void Word_SearchChange();
    void DBGrid1TitleClick(QObject* grid);
    void DBGrid1DblClick();

    void QueryAfterOpen();

private:
    void PreparaPainel(int DefaultField, int DefaultOperator);
    QString ExpressaoColuna(QString& valor) const;

    Variante variante_;
    int resultField_ = 1;
};

// The library's instance, made at start-up and freed by LibExit.
extern ui::FormVariable<TF_PesquisaGlobal5> F_PesquisaGlobal5;

KW_NS_END
