// TF_DigitacaoPedido: the print of orders through the order print screen, and the stock balance.
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoConsultaSaldo.h"
#include "orders/U_DigitacaoPedidoParametroRelatorio.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridView.h"
#include "shell/U_KORVO.h"

KW_NS_BEGIN

void TF_DigitacaoPedido::B_PrintClick()
{
    // The base's listing: the list gives it no grid, so it prints nothing.
    TF_EntryGrid5::B_PrintClick();
    if (!MainTable->active() || MainTable->isEmpty())
        return;
    MainTable->disableControls();
    struct Reativa {
        data::DataSet& tabela;
        ~Reativa() { tabela.enableControls(); }
    } reativa{*MainTable};
    // Key 2 holds the printed orders from here; the item level fills it again when next needed.
    LimpaClausulaIn(2);
    pedidosNaClausulaIn_ = false;
    grd_Pedido->collapseAll();
    const ui::FormPtr<TF_DigitacaoPedidoParametroRelatorio> tela(ui::Form::create<TF_DigitacaoPedidoParametroRelatorio>(this));
    F_DigitacaoPedidoParametroRelatorio = tela.get();
    // The marked orders the grid shows, or else the current one (the grid keeps it one it shows).
    std::vector<data::Variant> pedidos;
    if (ContaPedidosSelecionados() > 0)
        pedidos = pedidosSelecionados();
    else
        pedidos.push_back(MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value());
    InsereClausulaIn(2, pedidos);
    SubstituiTextoSQL(*tela->Q_Pedidos, QStringLiteral("/*FILTRO*/"),
                      QStringLiteral(" AND EXISTS (SELECT 1 FROM KORVO.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) "));
    tela->showModal();
}

void TF_DigitacaoPedido::B_Pesquisa_PrincipalClick()
{
    const ui::FormPtr<TF_DigitacaoPedidoConsultaSaldo> saldo(ui::Form::create<TF_DigitacaoPedidoConsultaSaldo>(this));
    F_DigitacaoPedidoConsultaSaldo = saldo.get();
    saldo->showModal();
}

KW_NS_END
