#pragma once
// A record screen as the system's own screens derive it: one data-aware edit with an exit
// validation, a second edit and a data-aware grid, bound to a data source the test points at the
// caller's query.
#include "framework/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/grid/GridView.h"
#include "platform/ui/FormDesign.h"


#include <stdexcept>

namespace kw::framework_testing {

inline void registerDetailTestDesign()
{
    ui::registerDesignText("TT_Detalhe", R"(
form: TT_Detalhe
inherits: TF_DetailGrid5
caption: "Condição de Pagamento"
activeControl: edDescricao
datasets:
  - {name: DS_Detalhe, class: DataSource}
components:
  - {name: edCodigo, class: DBEdit, dataSource: DS_Detalhe, field: CODIGO_CONDICAO_PAGAMENTO, left: 10, top: 50, width: 100, height: 22}
  - {name: edDescricao, class: DBEdit, dataSource: DS_Detalhe, field: DESCRICAO, left: 10, top: 80, width: 300, height: 22,
     events: {OnExit: edDescricaoExit}}
  - {name: grdParcelas, class: DBGrid, dataSource: DS_Detalhe, left: 10, top: 110, width: 480, height: 200, popupMenu: PopupMenu2,
     events: {OnTitleClick: CliqueTitulo}}
)");
}

class TT_Detalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TT_Detalhe() : TF_DetailGrid5(nullptr, QStringLiteral("TT_Detalhe"))
    {
        DS_Detalhe = component<data::DataSource>(QStringLiteral("DS_Detalhe"));
        edDescricao = component<QLineEdit>(QStringLiteral("edDescricao"));
        grdParcelas = component<grid::GridView>(QStringLiteral("grdParcelas"));
    }

    data::DataSource* DS_Detalhe;
    QLineEdit* edDescricao;
    grid::GridView* grdParcelas;
    int shows = 0;
    bool refuseExit = false;

public slots:
    void FormShow()
    {
        TF_DetailGrid5::FormShow();
        ++shows;
    }
    void edDescricaoExit()
    {
        if (refuseExit)
            throw std::runtime_error("Descrição inválida");
    }
};

} // namespace kw::framework_testing
