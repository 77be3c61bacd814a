#pragma once
// Unit U_Solicita_Alteracao_Limite_Credito: TF_Solicita_Alteracao_Limite_Credito, the credit-limit
// requests of a period and a customer. It owns the request rows (MainTable, with the update SQL
// that writes them) and the new-request defaults; the detail screen it makes edits one row.
#include "bindings/TF_Solicita_Alteracao_Limite_Credito.h"
#include "framework/C_EntryGrid5.h"

KW_NS_BEGIN

class TF_Solicita_Alteracao_Limite_Credito : public TF_EntryGrid5, public Ui_TF_Solicita_Alteracao_Limite_Credito {
    Q_OBJECT
    KW_FORM_CLASS(TF_Solicita_Alteracao_Limite_Credito)
public:
    explicit TF_Solicita_Alteracao_Limite_Credito(QWidget* owner = nullptr,
                                                  const QString& design = QStringLiteral("TF_Solicita_Alteracao_Limite_Credito"));

public slots:
    void FormCreate();
    void FormShow();
    void FormClose(QObject* sender, int& action);
    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void B_ClienteSolicitaLimiteClick();
    void edtClienteExit();
    void edtClienteKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void gridManutencaoCreditoDBBandedTableView1CellDblClick();
    void MainTableAfterInsert();
    // A request without the limit asked for or without a reason is not saved: the clerk is told
    // which, at that field of the detail.
    void MainTableBeforePost();
    void MainTableAfterOpen();

private:
    // False (after the message, with the screen's close posted) when the user may not ask for credit.
    bool VerificaPermissaoSolicitacao();
    // Reopens MainTable for the filter panel's period and customer.
    void abreSolicitacoes();
};

extern ui::FormVariable<TF_Solicita_Alteracao_Limite_Credito> F_Solicita_Alteracao_Limite_Credito;

// Makes the order screen's credit-request button file a request through these screens.
void RegistraSolicitacaoCredito();

KW_NS_END
