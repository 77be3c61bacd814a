/*
 * Shows the payment transactions of one order in a modal form. MostraHistoricoTransacaoPagamento
 * creates the form and hands it the order key before showModal(), because FormShow reads that key
 * when it reopens the query. The after-open handler then sets the format of the amount column.
 */
#include "orders/U_HistoricoTransacaoPagamento.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridView.h"

KW_NS_BEGIN

ui::FormVariable<TF_HistoricoTransacaoPagamento> F_HistoricoTransacaoPagamento;

TF_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento(QWidget* owner)
    : TF_Single_Form5(owner, QStringLiteral("TF_HistoricoTransacaoPagamento")), Ui_TF_HistoricoTransacaoPagamento(this)
{
}

void TF_HistoricoTransacaoPagamento::FormShow()
{
    TF_Single_Form5::FormShow();
    Q_HistoricoTransacaoPagamento->close();
    Q_HistoricoTransacaoPagamento->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(VSequencialPedido);
    Q_HistoricoTransacaoPagamento->open();
}

void TF_HistoricoTransacaoPagamento::Q_HistoricoTransacaoPagamentoAfterOpen()
{
    // Looked up with findField, so a result without a VALOR column is passed over instead of
    // failing.
    if (data::Field* valor = Q_HistoricoTransacaoPagamento->findField(QStringLiteral("VALOR")))
        valor->setDisplayFormat(QStringLiteral(",0.00"));
}

void MostraHistoricoTransacaoPagamento(QWidget* owner, double sequencialPedido)
{
    const ui::FormPtr<TF_HistoricoTransacaoPagamento> historico(ui::Form::create<TF_HistoricoTransacaoPagamento>(owner));
    F_HistoricoTransacaoPagamento = historico.get();
    historico->SetSequencialPedido(sequencialPedido);
    historico->showModal();
}

KW_NS_END
