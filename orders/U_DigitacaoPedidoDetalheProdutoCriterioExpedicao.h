#pragma once
// Unit U_DigitacaoPedidoDetalheProdutoCriterioExpedicao: TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao,
// the dialog of one shipping criterion of an order item. It edits the current row of the item
// screen's Q_CriterioExpedicao through the record protocol; the item screen checks the row before it
// is posted (kind, user, quantity limit) and the save is a transaction of its own.
#include "bindings/TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "framework/C_DetailGrid5.h"

KW_NS_BEGIN

class TF_DigitacaoPedidoDetalheProduto;

class TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao : public TF_DetailGrid5, public Ui_TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao {
    Q_OBJECT
    KW_FORM_CLASS(TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao)
public:
    // The owner is the item screen.
    explicit TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(
        QWidget* owner = nullptr, const QString& design = QStringLiteral("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao"));

public slots:
    void FormShow();
    void B_GravaClick();

private:
    TF_DigitacaoPedidoDetalheProduto& tela() const;
};

// The dialog while one is open.
extern ui::FormVariable<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao> F_DigitacaoPedidoDetalheProdutoCriterioExpedicao;

KW_NS_END
