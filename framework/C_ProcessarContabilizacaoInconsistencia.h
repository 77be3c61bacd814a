#pragma once
// TF_ProcessarContabilizacaoInconsistencia: lists the inconsistencies the online accounting
// recorded (KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO) when a posting failed. Made by the error form
// for one error; sEmpresaContabil and sPeriodoContabil are the heading of its printed listing.
#include "bindings/TF_ProcessarContabilizacaoInconsistencia.h"
#include "framework/C_Single_Form5.h"

KW_NS_BEGIN

namespace data {
class Query;
}
namespace grid {
class GridView;
}

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5, public Ui_TF_ProcessarContabilizacaoInconsistencia {
    Q_OBJECT
    KW_FORM_CLASS(TF_ProcessarContabilizacaoInconsistencia)
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);

    QString sEmpresaContabil;
    QString sPeriodoContabil;


public slots:
    void FormCreate();
    // Prints the list on the default printer, without a dialog.
    void B_ImprimeClick();
};

// The form while the error form shows it (null otherwise).
extern ui::FormVariable<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

KW_NS_END
