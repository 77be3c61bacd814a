#pragma once
// TF_PesquisaGlobal: the oldest search form, made and freed with the library but opened by no
// screen. The caller prepares Query (its SQL has the parameter WordSearch), sets ResultField and
// WordSearch (whether the search panel is shown) and calls Open; the chosen row's columns stay
// readable through GetResults. The search binds WordSearch to the typed text, upper-cased, with "%"
// where the radio buttons say; a title click re-sorts the text (ascending, then descending).
#include "bindings/TF_PesquisaGlobal.h"
#include "platform/data/Variant.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

#include <vector>

class QRadioButton;

KW_NS_BEGIN

namespace data {
class Query;
}
namespace grid {
class GridView;
}

class TF_PesquisaGlobal : public ui::Form, public Ui_TF_PesquisaGlobal {
    Q_OBJECT
    KW_FORM_CLASS(TF_PesquisaGlobal)
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);

    // The value of column ResultField (1-based) of the chosen row; null when cancelled.
    data::Variant Open();
    // Column index (1-based) of the row chosen by the last Open; null when there is none.
    data::Variant GetResults(int index) const;
    // Re-sorts Query by the field: ascending, or descending when it is sorted ascending by it now.
    void OrdenaPorColuna(const QString& fieldName);

    int ResultField = 1;
    bool WordSearch = true;


public slots:
    void FormShow();
    void B_OKClick();
    void B_CancelaClick();
    void B_LocalizaClick();
    void DBGrid1TitleClick(QObject* grid);

private:
    std::vector<data::Variant> results_;
};

extern ui::FormVariable<TF_PesquisaGlobal> F_PesquisaGlobal;

KW_NS_END
