#pragma once
// Unit U_HistoricoTransacaoPagamento: TF_HistoricoTransacaoPagamento, the card transactions of one
// order (link sent, payments found, captures and cancellations), read-only, oldest first.
#include "bindings/TF_HistoricoTransacaoPagamento.h"
#include "framework/C_Single_Form5.h"

KW_NS_BEGIN

class TF_HistoricoTransacaoPagamento : public TF_Single_Form5, public Ui_TF_HistoricoTransacaoPagamento {
    Q_OBJECT
    KW_FORM_CLASS(TF_HistoricoTransacaoPagamento)
public:
    explicit TF_HistoricoTransacaoPagamento(QWidget* owner = nullptr);

    void SetSequencialPedido(double ASequencialPedido) { VSequencialPedido = ASequencialPedido; }

    // The order whose history is shown.
    double VSequencialPedido = 0;

public slots:
    void FormShow();
    void Q_HistoricoTransacaoPagamentoAfterOpen();
};

extern ui::FormVariable<TF_HistoricoTransacaoPagamento> F_HistoricoTransacaoPagamento;

// The order's history shown modally over the owner; the form is freed when it closes, also when
// showing it fails.
void MostraHistoricoTransacaoPagamento(QWidget* owner, double sequencialPedido);

KW_NS_END
