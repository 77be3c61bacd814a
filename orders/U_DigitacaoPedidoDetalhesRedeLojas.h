#pragma once
// Unit U_DigitacaoPedidoDetalhesRedeLojas: TF_DigitacaoPedidoDetalhesRedeLojas, the stores of the
// order customer's network among which a network distribution order is distributed. It lists the
// stores that share the customer's head-office registration, ticks those that hold a column of the
// order's distribution, and on confirmation writes the changed ticks into the order's distribution
// rows, all of it or nothing. The order is the one of the order screen that owns the dialog (else
// of F_DigitacaoPedidoDetalhe).
#include "bindings/TF_DigitacaoPedidoDetalhesRedeLojas.h"
#include "framework/C_Single_Form5.h"
#include "platform/data/Variant.h"

KW_NS_BEGIN

class TF_DigitacaoPedidoDetalhe;

class TF_DigitacaoPedidoDetalhesRedeLojas : public TF_Single_Form5, public Ui_TF_DigitacaoPedidoDetalhesRedeLojas {
    Q_OBJECT
    KW_FORM_CLASS(TF_DigitacaoPedidoDetalhesRedeLojas)
public:
    explicit TF_DigitacaoPedidoDetalhesRedeLojas(QWidget* owner = nullptr);

    // Stores ticked at this moment; at most 50.
    int qtdeAdicionada = 0;

    // Writes the changed ticks; raises (with nothing written) on a database error.
    void GravaLojasSelecionadas();

public slots:
    void FormCreate();
    void FormShow();
    void Q_RedesLojasAfterOpen();
    void B_AdicionarClick();

private:
    // A tick changed to `novoValor`; a refused tick raises a silent abort after its message.
    void cxGridRedesLojasDBTVSELECIONADOPropertiesChange(const data::Variant& novoValor);
    data::Variant pedido() const;
    // The lowest column of the order that holds no store, raising when all 50 do.
    int colunaLivre();
};

extern ui::FormVariable<TF_DigitacaoPedidoDetalhesRedeLojas> F_DigitacaoPedidoDetalhesRedeLojas;

KW_NS_END
