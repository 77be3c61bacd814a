#pragma once
// Unit U_ExpedicaoNovoConsultaClienteSefaz: TF_ExpedicaoNovoConsultaClienteSefaz, the taxpayer check
// of a load list's customers before it goes to shipping. Every order whose category asks for the
// check has its customer queried at the state registry (firms only; a customer blocked before is
// not queried again); each query leaves an occurrence of the customer, a customer registered but
// not enabled is blocked, and each order gets its taxpayer situation ("H" enabled, "B" blocked, "N"
// not checked). The table of results is shown while the check runs; the caller reads whether the
// load list may go. Nothing here commits: the writes belong to whatever the caller holds open.
//
// All the checks of one load list share one deadline (PrazoConsultas, a setting; 30 s): a hung
// service holds the dialog at most that long, and the customers it leaves are "not checked" with the
// reason. The progress shows the customer being checked; Sair or Esc while checking stops the check
// (the answers already received stay in the one-day cache) and closes the dialog.
#include "bindings/TF_ExpedicaoNovoConsultaClienteSefaz.h"
#include "framework/C_Single_Form5.h"
#include "services/U_SEFAZ.h"

#include <QColor>
#include <QFont>

#include <functional>

KW_NS_BEGIN

// One answer of the state registry: 0 enabled, 1 registered but not enabled, -1 exempt or not
// answered, 2 a state without the registry's service, anything else the service out of reach; the
// registry's answer text beside it.
struct RespostaSefaz {
    int resultado = 9;
    QString xml;
    QString motivo;  // why the registry could not be asked (not-checked results)
};
using ConsultaCadastro = std::function<RespostaSefaz(const QString& cgc, const QString& uf, double codigoEmpresa)>;

// A registry query that takes the place of the dialog's own TF_SEFAZ when set (a workstation without
// the electronic-invoice service, the tests).
ConsultaCadastro& ConsultaCadastroSefaz();

class TF_ExpedicaoNovoConsultaClienteSefaz : public TF_Single_Form5, public Ui_TF_ExpedicaoNovoConsultaClienteSefaz {
    Q_OBJECT
    KW_FORM_CLASS(TF_ExpedicaoNovoConsultaClienteSefaz)
public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(QWidget* owner = nullptr);

    double romaneioConsulta = 0;
    bool bloqueado = false;
    double qtdeNaoConsultado = 0;
    QString sMsg;

    // Checks the load list's customers, showing the dialog, when some order category asks for it.
    void gerenciaConsultaClienteSefaz(double romaneio);
    // The connected user may release a load list with unchecked customers and confirms the password.
    // A user without the right is told and the caller's action ends (silent abort).
    bool validarPedidosSemConsulta();
    static bool RomaneioExigeConsulta(double romaneio);
    static QString TipoUltimoBloqueioCliente(double codigoCliente);
    void executaConsultaSefaz();
    void LimpaResultado();
    void AdicionaLinhaResultado(const QString& texto, const QColor& cor, QFont::Style estilo = QFont::StyleNormal);
    void ConsultaClientesRomaneio(double romaneio);
    // A check is running (the dialog waits for the registry).
    bool consultando() const { return prazo_ != nullptr; }

public slots:
    void FormShow();
    void FormActivate();
    void FormCloseQuery(QObject* sender, bool& canClose);

private:
    void mostraProgresso(const QString& texto);

    // The dialog's own registry client (the order list's F_SEFAZ is left alone).
    ui::FormPtr<TF_SEFAZ> sefaz_;
    ConsultaCadastro consulta_;
    bool consultou_ = false;
    PrazoConsultas* prazo_ = nullptr;  // the running check's deadline
    bool fecharAoTerminar_ = false;    // the clerk asked to leave while it ran
};

extern ui::FormVariable<TF_ExpedicaoNovoConsultaClienteSefaz> F_ExpedicaoNovoConsultaClienteSefaz;

KW_NS_END
