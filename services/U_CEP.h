#pragma once
// TF_CEP: the postal-code lookup. Consulta asks the postal-code service for a CEP and keeps the
// ERP's city and CEP tables in step with the answer; Pesquisa lets the user find the CEP of an
// address.
//
// Interface others call:
//     ui::FormPtr<TF_CEP> cep(ui::Form::create<TF_CEP>());
//     switch (cep->Consulta("79002-000")) {        // ResultadoCep (services/RegistroCep.h)
//     case ResultadoCep::Encontrado: ... cep->Dados ...;   // city and CEP rows written if missing
//     case ResultadoCep::NaoEncontrado: ...              // also for a CEP not written as 99999-999
//     case ResultadoCep::Falha: ...                       // never raises
//     }
// Nothing here commits: the rows belong to the caller's transaction.
#include "bindings/TF_CEP.h"
#include "platform/ui/Form.h"
#include "services/RegistroCep.h"

KW_NS_BEGIN

struct TDadosCEP {
    double IDCidade = 0;
    QString CodigoMunicipio;
    QString CEP;  // with its hyphen
    QString Endereco;
    QString UF;
    QString Municipio;
    QString Bairro;
};

class TF_CEP : public ui::Form, public Ui_TF_CEP {
    Q_OBJECT
    KW_FORM_CLASS(TF_CEP)
public:
    explicit TF_CEP(QWidget* owner = nullptr);

    TDadosCEP Dados;
    // How long the service may take to answer; tests shorten it.
    int tempoLimiteMs = 12000;
    // Why the last Consulta failed (for support; the user sees the caller's own text).
    QString ultimaFalha;

    int Consulta(const QString& CEP);
    int Pesquisa();
    void Inicializa();
    void SincronizaTabelas();

public slots:
    void B_LocalizaClick();
    void B_OKClick();
    void B_CancelaClick();
};

KW_NS_END
