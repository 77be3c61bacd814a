#pragma once
// Unit U_Solicita_Alteracao_Limite_Credito_Detalhe: one credit-limit request of the list screen's
// MainTable beside the customer's credit situation. Reached through the list's new, change and
// delete, and through DadosCliente, which starts a request for a given customer (the order
// screen's road).
#include "bindings/TF_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "framework/C_DetailGrid5.h"
#include "platform/data/Variant.h"

KW_NS_BEGIN

struct RotulosDocumento;

class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public TF_DetailGrid5, public Ui_TF_Solicita_Alteracao_Limite_Credito_Detalhe {
    Q_OBJECT
    KW_FORM_CLASS(TF_Solicita_Alteracao_Limite_Credito_Detalhe)
public:
    // The reason holds at most this many characters.
    static constexpr int kTamanhoMotivo = 128;

    explicit TF_Solicita_Alteracao_Limite_Credito_Detalhe(
        QWidget* owner = nullptr, const QString& design = QStringLiteral("TF_Solicita_Alteracao_Limite_Credito_Detalhe"));

    // Starts a request of the customer with the origin code on the request list `solicitacoes`
    // (whose new-request defaults run), locks the customer and "&Novo" and shows the screen
    // modally; saving or abandoning the request is the screen's own business.
    void DadosCliente(data::Query& solicitacoes, double ACodigoCliente, const QString& AOrigem);
    void ConfiguraMascaraValorSolicitado();

public slots:
    void FormShow();
    void FormClose(QObject* sender, int& action);
    void DBE_CodigoExit();
    void B_ProcuraClienteClick();
    void Q_Situacao_ClienteAfterOpen();

private:
    data::Query& solicitacao() const;
    void AjustaTipoPessoa(const QString& tipoPessoa);
    void DefineRotulosDocumento(const RotulosDocumento& rotulos);
    void ExibeLimitesRede();
    void limitaMotivo();
};

// The customer search of the request list and of this screen; null when cancelled.
data::Variant PesquisaClienteSolicitacao(QWidget* dono);

extern ui::FormVariable<TF_Solicita_Alteracao_Limite_Credito_Detalhe> F_Solicita_Alteracao_Limite_Credito_Detalhe;

KW_NS_END
