#pragma once
// TF_ProcessarContabilizacaoInconsistencia: lists the inconsistencies the online accounting
// recorded (KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO) when a posting failed. Made by the error form
// for one error; sEmpresaContabil and sPeriodoContabil are the heading of its printed listing.
#include "framework/C_Single_Form5.h"

KW_NS_BEGIN

namespace data {
class Query;
}
namespace grid {
class GridView;
}

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    data::Query* Q_Inconsistencia;
    grid::GridView* cxGrid1;
    ui::SpeedButton* B_Imprime;

public slots:
    void FormCreate();
    // Prints the list on the default printer, without a dialog.
    void B_ImprimeClick();
};

// The form while the error form shows it (null otherwise).
extern ui::FormVariable<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

KW_NS_END
