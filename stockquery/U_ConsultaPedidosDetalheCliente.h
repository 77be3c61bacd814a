#pragma once
// TF_ConsultaPedidosDetalheCliente: the customer's contact data (contact, e-mail, address, phone),
// shown from an order item of the stock query. No behaviour beyond its form.
#include "bindings/TF_ConsultaPedidosDetalheCliente.h"
#include "framework/C_Single_Form5.h"

KW_NS_BEGIN

class TF_ConsultaPedidosDetalheCliente : public TF_Single_Form5, public Ui_TF_ConsultaPedidosDetalheCliente {
    Q_OBJECT
    KW_FORM_CLASS(TF_ConsultaPedidosDetalheCliente)
public:
    explicit TF_ConsultaPedidosDetalheCliente(QWidget* owner = nullptr)
        : TF_Single_Form5(owner, QStringLiteral("TF_ConsultaPedidosDetalheCliente")), Ui_TF_ConsultaPedidosDetalheCliente(this)
    {
    }
};

extern ui::FormVariable<TF_ConsultaPedidosDetalheCliente> F_ConsultaPedidosDetalheCliente;

KW_NS_END
