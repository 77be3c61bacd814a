#pragma once
// TF_SEFAZ: asks the state taxpayer registry, through the electronic-invoice management service,
// whether a firm (CNPJ) is an enabled taxpayer in a state, and keeps the registry's data about it.
//
// Interface others call (headless; the form is never shown for it):
//     ui::FormPtr<TF_SEFAZ> sefaz(ui::Form::create<TF_SEFAZ>(owner));
//     const int r = sefaz->ConsultaCNPJ(cnpj, uf, codigoEmpresa);
//     // r: ResultadoSefaz::Habilitado (0), NaoHabilitado (1), OutraSituacao (-1: another answer),
//     //    NaoConsultado (9: settings missing, service unreachable or failing, an error or unreadable
//     //    answer, no CNPJ or state to ask about; never "exempt")
// The CNPJs travel and are kept by their digits; every query value is percent-encoded.
//     sefaz->XMLCadastro.XML  // the answer text, to keep with the customer's occurrence
//
// The service's host, port, group, user and password are the current company's settings in
// KORVO_NFE.PARAMETROS; the password travels only in the request's basic authentication, only over
// https (a host set without a scheme means https), and is never logged or shown. Answers are kept
// for a day per CNPJ and state in KORVO.CACHE_CADASTRO.
//
// One query waits at most tempoLimiteMs (12 s) and never beyond the deadline of the action it
// belongs to (`prazo`, shared by all the checks of a load list; without one, a deadline of its own
// from the installation's setting). A failure says why in MotivoRetorno (refused, time-out, TLS,
// the service's status and words, an unreadable or oversized answer, cancelled by the clerk).
#include "bindings/TF_SEFAZ.h"
#include "platform/ui/Form.h"
#include "services/CadastroSefaz.h"
#include "services/PrazoConsultas.h"
#include "services/U_CEP.h"

KW_NS_BEGIN

class TF_SEFAZ : public ui::Form, public Ui_TF_SEFAZ {
    Q_OBJECT
    KW_FORM_CLASS(TF_SEFAZ)
public:
    static constexpr int kTempoLimitePadraoMs = 12000;

    explicit TF_SEFAZ(QWidget* owner = nullptr);

    TXMLCadastro XMLCadastro;
    // How long the service may take to answer; the checks' tests shorten it.
    int tempoLimiteMs = kTempoLimitePadraoMs;
    // The deadline and cancel of the action the queries belong to (its owner keeps it); null: each
    // query has a deadline of its own.
    PrazoConsultas* prazo = nullptr;

    int ConsultaCNPJ(const QString& CNPJ, const QString& UF, double CodigoEmpresa);
    // Interactive: the user picks the state, runs the query and may take the postal-code lookup's
    // address; returns 0/1 as ConsultaCNPJ, 3 when the registry's CEP is unknown to the lookup, 9 when
    // the lookup failed, -1 when nothing usable came (the form closed with Cancel).
    int ConsultaNovoCNPJ(const QString& CNPJ, double CodigoEmpresa);
    void Inicializa(double CodigoEmpresa = 0);
    QString NomeDocumento() const;
    // True when the registry gave a usable answer (one with a status); the record holds it or, when
    // not, the reason in MotivoRetorno. A database error reading the settings or the cache raises.
    bool ConsultaCadastro(const QString& CNPJ, const QString& UF, TXMLCadastro& cadastro);

    // The form's own postal-code lookup.
    TF_CEP* cep() const { return F_CEP.get(); }

public slots:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void B_ProsseguirClick();
    void B_ConfirmarClick();

private:
    void progresso(const QString& texto);
    void mostraCadastro();
    void ajustaAltura(int altura);
    QString cidadePorCodigo(const QString& codigoMunicipio, const QString& uf);
    QString inscricaoDoCliente(const QString& cnpj);
    QString respostaEmCache(const QString& cnpj, const QString& uf);
    void guardaEmCache(const QString& cnpj, const QString& uf, const QString& resposta);

    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    QString _Documento;
    int _Resultado = ResultadoSefaz::OutraSituacao;
    int v_Height = 0;
    ui::FormPtr<TF_CEP> F_CEP;
};

// The order list's instance, alive as long as the list.
extern ui::FormVariable<TF_SEFAZ> F_SEFAZ;

KW_NS_END
