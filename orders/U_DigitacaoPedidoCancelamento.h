#pragma once
// Unit U_DigitacaoPedidoCancelamento: TF_DigitacaoPedidoCancelamento, which cancels one sales order
// with a reason. For an order paid through the card payment link the card side goes first: the
// link's payment is found, the card transaction voided and the link deleted; the ERP's cancellation
// runs only when that succeeded. A card side that cannot be undone stops the cancellation with its
// reason and the dialog stays open, so the order is never cancelled while its charge stands.
#include "bindings/TF_DigitacaoPedidoCancelamento.h"
#include "framework/C_Single_Form5.h"

KW_NS_BEGIN

class TF_DigitacaoPedidoCancelamento : public TF_Single_Form5, public Ui_TF_DigitacaoPedidoCancelamento {
    Q_OBJECT
    KW_FORM_CLASS(TF_DigitacaoPedidoCancelamento)
public:
    explicit TF_DigitacaoPedidoCancelamento(QWidget* owner = nullptr);

    // SEQUENCIAL_PEDIDO of the order to cancel.
    double pedido = 0;

    // The card side of the order (its id as text): true when the cancellation may go on; false once
    // the user was told why it may not.
    bool CancelaPagamentoCartao(const QString& idPedido);

public slots:
    void FormShow();
    void btnConfirmarClick();
};

extern ui::FormVariable<TF_DigitacaoPedidoCancelamento> F_DigitacaoPedidoCancelamento;

KW_NS_END
