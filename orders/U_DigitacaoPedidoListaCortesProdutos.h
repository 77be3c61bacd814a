#pragma once
// Unit U_DigitacaoPedidoListaCortesProdutos: TF_DigitacaoPedidoListaCortesProdutos, the cuts of
// the order customer's items. Pending cuts (with today's stock of their product) are ticked and
// then reclaimed into the order, within the customer's credit limits, or discarded for good; the
// discarded ones are listed on a page of their own. The order is the one of the order screen that
// owns the dialog (else of F_DigitacaoPedidoDetalhe).
#include "bindings/TF_DigitacaoPedidoListaCortesProdutos.h"
#include "framework/C_Single_Form5.h"
#include "platform/data/Variant.h"

#include <functional>
#include <vector>

KW_NS_BEGIN

class TF_DigitacaoPedidoDetalhe;

class TF_DigitacaoPedidoListaCortesProdutos : public TF_Single_Form5, public Ui_TF_DigitacaoPedidoListaCortesProdutos {
    Q_OBJECT
    KW_FORM_CLASS(TF_DigitacaoPedidoListaCortesProdutos)
public:
    explicit TF_DigitacaoPedidoListaCortesProdutos(QWidget* owner = nullptr);

public slots:
    void FormCreate();
    void FormShow();
    void Q_PendentesBeforeOpen();
    void Q_PendentesAfterOpen();
    void Q_DescartadosBeforeOpen();
    void Q_DescartadosAfterOpen();
    void rdgTipoFiltroClick();
    void btnSelecionarTodosClick();
    void btnDesmarcarTodosClick();
    void btnInverterSelecaoClick();
    void btnDescartarClick();
    void btnRecuperarClick();

private:
    TF_DigitacaoPedidoDetalhe& tela() const;
    data::Variant campoDoPedido(const char* nome) const;
    void parametros(data::Query& lista);
    void reabreListas();
    // Sets FLAG on every row the grid shows, in its order: novo(valor atual) gives the new value.
    void marca(const std::function<int(int)>& novo);
    // Walks the pending rows from the first (display suspended, the current row kept): each ticked
    // row goes to `ticado`.
    void percorreMarcados(const std::function<void()>& ticado);
};

extern ui::FormVariable<TF_DigitacaoPedidoListaCortesProdutos> F_DigitacaoPedidoListaCortesProdutos;

// Registers the cut dialog and the cuts list as the order screen's cut services (the library's
// start does it): the item grid's cut buttons then come alive.
void RegistraCortesProdutos();

KW_NS_END
