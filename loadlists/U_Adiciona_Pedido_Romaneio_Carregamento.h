#pragma once
// Unit U_Adiciona_Pedido_Romaneio_Carregamento: TF_AdicionaPedidoRomaneioCarregamento, the load-list
// screen of a company whose sales parameters work with a loading order. It builds and sends load
// lists as the load-list screen does, with these differences: every order of an add is checked
// against the load list's cost object, a batch shares one loading order, sending never reverses
// the loading order, the left grid offers the non-cancelled orders of the order list's period by
// its own filters, and removing all leaves the orders with production batches on the load list.
#include "bindings/TF_AdicionaPedidoRomaneioCarregamento.h"
#include "loadlists/U_Adiciona_Pedido_Romaneio.h"

KW_NS_BEGIN

class TF_AdicionaPedidoRomaneioCarregamento : public TF_AdicionaPedidoRomaneio, public Ui_TF_AdicionaPedidoRomaneioCarregamento {
    Q_OBJECT
    KW_FORM_CLASS(TF_AdicionaPedidoRomaneioCarregamento)
public:
    explicit TF_AdicionaPedidoRomaneioCarregamento(QWidget* owner = nullptr);
};

extern ui::FormVariable<TF_AdicionaPedidoRomaneioCarregamento> F_AdicionaPedidoRomaneioCarregamento;

KW_NS_END
