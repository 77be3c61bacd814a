// The item screen's reservations: the pallets and boxes reserved for the item, what it still misses,
// and the dialogs that reserve and the buttons that delete.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "orders/ReservaItemPedido.h"
#include "orders/U_DigitacaoPedidoDetalheReserva.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryQuery.h"

#include <QLabel>

KW_NS_BEGIN

data::Variant TF_DigitacaoPedidoDetalheProduto::chaveItem() const { return valorItem("SEQUENCIAL_ITEM_PEDIDO"); }

// A closed or empty reservation query counts as nothing reserved. The total is the one last read
// by AtualizaDadosReserva, so it is only as fresh as that call.
long long TF_DigitacaoPedidoDetalheProduto::faltamReservar() const
{
    const double total = Q_Reserva->active() && !Q_Reserva->isEmpty() ? Q_Reserva->fieldByName(QStringLiteral("TOTAL_RESERVA"))->asFloat() : 0.0;
    return reserva::Faltam(numeroItem("QUANTIDADE"), total);
}

void TF_DigitacaoPedidoDetalheProduto::AtualizaDadosReserva()
{
    // All three queries are bound to the current item and read again together, so the two lists
    // and the total describe the same moment. The labels are written afterwards from the new
    // total.
    for (data::Query* q : {Q_ReservaPallet, Q_ReservaCaixa, Q_Reserva}) {
        q->close();
        q->paramByName(QStringLiteral("sequencial_item_pedido")).setValue(chaveItem());
        q->open();
    }
    const double total = Q_Reserva->isEmpty() ? 0.0 : Q_Reserva->fieldByName(QStringLiteral("TOTAL_RESERVA"))->asFloat();
    lblFaltamValor->setText(reserva::TextoFaltam(numeroItem("QUANTIDADE"), total));
    lblTotalDoITemValor->setText(reserva::TextoQuantidade(numeroItem("QUANTIDADE")));
}

// A reservation is stored under the item's key, so a new item is saved before a dialog opens. The
// table goes back to edit mode afterwards, so the user can continue with the item. An existing
// item needs neither step.
void TF_DigitacaoPedidoDetalheProduto::gravaItemNovo()
{
    if (!inserindo()) return;
    Grava();
    MainTable->edit();
}

namespace {
// The dialog made for one use, owned by the item screen, in its global variable while it is shown.
template <typename Dialogo>
void seleciona(TF_DigitacaoPedidoDetalheProduto& tela, ui::FormVariable<Dialogo>& variavel, const data::Variant& sequencialProduto)
{
    // The pointer releases the dialog when this function returns. That is late enough, because
    // Seleciona returns only after the modal dialog has closed.
    ui::FormPtr<Dialogo> dialogo(ui::Form::create<Dialogo>(&tela));
    variavel = dialogo.get();
    dialogo->Seleciona(sequencialProduto);
}
} // namespace

void TF_DigitacaoPedidoDetalheProduto::btnReservaPalletClick()
{
    gravaItemNovo();
    seleciona(*this, F_DigitacaoPedidoDetalheReservaPallet, valorItem("SEQUENCIAL_PRODUTO"));
}

void TF_DigitacaoPedidoDetalheProduto::btnReservaCaixaClick()
{
    gravaItemNovo();
    seleciona(*this, F_DigitacaoPedidoDetalheReservaCaixa, valorItem("SEQUENCIAL_PRODUTO"));
}

// Deletes the reservation on the current row of the given list, after a confirmation. The list
// must be open and not empty, as the key is read from that row.
void TF_DigitacaoPedidoDetalheProduto::excluiReserva(data::Query& reservas, const QString& pergunta, const QString& tabela, const QString& chave)
{
    if (!reservas.active() || reservas.isEmpty()) return;
    if (ui::messageBox(pergunta, ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes) return;
    // Both uses of %2 take the key's name, for example "where id_item_reserva_pallet =
    // :id_item_reserva_pallet". Names come from the two handlers below; the value is bound.
    auto q = libraryQuery(QStringLiteral("delete from korvo_ven.%1 where %2 = :%2").arg(tabela, chave));
    q->paramByName(chave).setValue(reservas.fieldByName(chave)->value());
    q->execSQL();
    AtualizaDadosReserva();
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaPalletClick()
{
    excluiReserva(*Q_ReservaPallet, QStringLiteral("Deseja excluir o Pallet da reserva?"), QStringLiteral("item_reserva_pallet"),
                  QStringLiteral("id_item_reserva_pallet"));
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaCaixaClick()
{
    excluiReserva(*Q_ReservaCaixa, QStringLiteral("Deseja excluir a Caixa da reserva?"), QStringLiteral("item_reserva_caixa"),
                  QStringLiteral("id_item_reserva_caixa"));
}

KW_NS_END
