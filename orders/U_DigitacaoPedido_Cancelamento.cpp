// The order list's cancellation of its current order: the confirmations, the re-invoicing and
// invoice checks, the routing-system check and the cancellation dialog.
#include "orders/U_DigitacaoPedido.h"

#include "orders/U_DigitacaoPedidoCancelamento.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryQuery.h"

KW_NS_BEGIN

namespace {
// QString::number on a double switches to scientific notation beyond six digits: 1234567 would
// read 1.23457e+06. The cast to a 64-bit integer drops the fraction and gives the key as the user
// knows it.
QString semDecimais(const data::Field& campo) { return QString::number(static_cast<qlonglong>(campo.asFloat())); }
} // namespace

// Two routes lead to Cancela_Pedido. An order that is not invoiced goes there after one
// confirmation. An invoiced one also needs its invoice count at zero and a second confirmation.
// The tie to an occurrence report is tested before the split, so it stops both.
void TF_DigitacaoPedido::B_CancelaClick()
{
    if (!MainTable->active() || MainTable->isEmpty()) return;
    if (ui::messageBox(QStringLiteral("Deseja cancelar o pedido selecionado ?"), ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes)
        return;
    data::Field* sequencial = MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
    // Closed before the parameter changes, so that open() runs the query for this order instead of
    // keeping the rows of the one asked about before.
    Q_VerificaBoletimOcorrencia->close();
    Q_VerificaBoletimOcorrencia->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(sequencial->value());
    Q_VerificaBoletimOcorrencia->open();
    if (!Q_VerificaBoletimOcorrencia->isEmpty()) {
        ui::showMessage(QStringLiteral("Não é possivel Cancelar o Pedido ") + semDecimais(*sequencial) +
                            QStringLiteral(", ele esta vinculado ao Boletim de Ocorrencia ") +
                            semDecimais(*Q_VerificaBoletimOcorrencia->fieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))),
                        ui::MsgIcon::Warning);
        return;
    }
    // Copied out of the field because sequencial follows the current row of MainTable, which the
    // refresh below closes and reopens.
    const double pedido = sequencial->asFloat();
    if (MainTable->fieldByName(QStringLiteral("CONDICAO_PEDIDO"))->asString() != QLatin1String("FATURADO")) {
        Cancela_Pedido(pedido);
        AtualizaMantendoPosicao();
        return;
    }
    Q_Nota_Saida->close();
    Q_Nota_Saida->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
    Q_Nota_Saida->open();
    if (Q_Nota_Saida->fieldByName(QStringLiteral("QTDE"))->asFloat() > 0) {
        ui::showMessage(QStringLiteral("É necessário cancelar a(s) nota(s) referente(s) a este pedido! "), ui::MsgIcon::Warning);
        return;
    }
    if (ui::messageBox(QStringLiteral("Confirma o cancelamento do pedido?"), ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes)
        return;
    Cancela_Pedido(pedido);
    AtualizaMantendoPosicao();
}

// The order comes as an argument but its company is read from the current row of MainTable, so the
// caller must leave the list on that same order. Answering No to the routing question ends the
// whole click through Abort(), and the caller's refresh is not reached.
void TF_DigitacaoPedido::Cancela_Pedido(double sequencialPedido)
{
    const TRetornoPedido retorno = verificaPedidoTemRoteirizador(MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asInteger(),
                                                                 static_cast<int>(sequencialPedido));
    if (retorno.idRoteirizador > 0 &&
        ui::messageBox(QStringLiteral("O pedido que está tentando cancelar está vinculado ao roteirizador ") + QString::number(retorno.idRoteirizador) +
                           QStringLiteral(", deseja realmente cancelar o pedido?"),
                       ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes)
        Abort();
    const ui::FormPtr<TF_DigitacaoPedidoCancelamento> cancelamento(ui::Form::create<TF_DigitacaoPedidoCancelamento>());
    F_DigitacaoPedidoCancelamento = cancelamento.get();
    // Must be set before showModal(), which returns once the dialog has closed.
    cancelamento->pedido = sequencialPedido;
    cancelamento->showModal();
}

TF_DigitacaoPedido::TRetornoPedido TF_DigitacaoPedido::verificaPedidoTemRoteirizador(int codigoEmpresa, int sequencialPedido)
{
    TRetornoPedido retorno;
    auto q = libraryQuery(QStringLiteral("SELECT ID_RETORNO_ROTEIRIZADOR, ID_RETORNO_ROTEIRIZADOR_PEDIDO FROM KORVO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO"
                                         " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsInteger(sequencialPedido);
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(codigoEmpresa);
    q->open();
    if (!q->isEmpty()) {
        // Read by position: 0 and 1 follow the column order of the SELECT above. With several rows
        // the first one counts; with none, the defaults of TRetornoPedido are returned.
        retorno.idRoteirizador = q->field(0)->asInteger();
        retorno.idRoteirizadorPedido = q->field(1)->asInteger();
    }
    return retorno;
}

// Keeps the place by order key, not by row number, because a refresh may add, drop or reorder
// rows. If the order is no longer listed, locate finds nothing and its result is ignored. A closed
// or empty list has no key to return to.
void TF_DigitacaoPedido::VoltaAoPedidoApos(const std::function<void()>& atualiza)
{
    const data::Variant atual = MainTable->active() && !MainTable->isEmpty()
                                    ? MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value()
                                    : data::Variant();
    atualiza();
    if (!data::isNull(atual) && MainTable->active())
        MainTable->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), atual);
}

void TF_DigitacaoPedido::AtualizaMantendoPosicao()
{
    VoltaAoPedidoApos([this] {
        MainTable->close();
        MainTable->open();
    });
    // Runs the focused-order handler once the cursor is back in place. An empty list has no order
    // to run it for.
    if (!MainTable->isEmpty()) view_PedidoFocusedRecordChanged();
}

KW_NS_END
