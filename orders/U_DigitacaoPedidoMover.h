#pragma once
// Unit U_DigitacaoPedidoMover: TF_DigitacaoPedidoMover, which moves the order list's current order
// to another company the user works in. The ERP cancels the order in its company and recreates it
// in the chosen one, in one block that commits at its end. The dialog reads the order from the
// order list F_DigitacaoPedido, which must exist while it runs.
#include "bindings/TF_DigitacaoPedidoMover.h"
#include "framework/C_Single_Form5.h"

KW_NS_BEGIN

class TF_DigitacaoPedidoMover : public TF_Single_Form5, public Ui_TF_DigitacaoPedidoMover {
    Q_OBJECT
    KW_FORM_CLASS(TF_DigitacaoPedidoMover)
public:
    explicit TF_DigitacaoPedidoMover(QWidget* owner = nullptr);

    // Fills the captions of the order being moved.
    void ExibeDadosPedido();

public slots:
    void FormShow();
    void B_ConfirmarClick();
};

extern ui::FormVariable<TF_DigitacaoPedidoMover> F_DigitacaoPedidoMover;

KW_NS_END
