/*
 * Takes a cancellation reason for one order, undoes its card payment link when there is one, and
 * then runs the database cancellation. btnConfirmarClick drives the sequence: it checks the
 * reason, calls CancelaPagamentoCartao and reaches the PL/SQL block only when that returns true.
 * The member pedido has to be set before confirming, because the payment query, the card steps and
 * the block all work from it. A card step that refuses or raises keeps the block from running.
 */
#include "orders/U_DigitacaoPedidoCancelamento.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "services/CheckoutRegras.h"
#include "services/CieloCheckout.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <functional>
#include <stdexcept>

KW_NS_BEGIN

ui::FormVariable<TF_DigitacaoPedidoCancelamento> F_DigitacaoPedidoCancelamento;

namespace {

// Compared with the answer of CancelarTransacao as exact text, so a different wording on either
// side would turn an already voided transaction into a refusal.
const QString kJaCancelada = QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique.");

// One step of the card side on a client of its own; an error raised inside it carries the step's name.
QString passoCartao(const QString& erro, const std::function<QString(TCieloCheckout&)>& passo)
{
    try {
        TCieloCheckout cliente;
        return passo(cliente);
    } catch (const std::exception& e) {
        // CancelaPagamentoCartao does not catch this error, so it also leaves btnConfirmarClick
        // before the cancellation block is reached.
        throw std::runtime_error((erro + QLatin1Char('\r') + QString::fromUtf8(e.what())).toStdString());
    }
}

// The card side stops the cancellation: the reason is shown and the dialog stays open.
bool recusa(const QString& motivo)
{
    ui::showMessage(QStringLiteral("O pedido não foi cancelado.\r") + motivo, ui::MsgIcon::Error);
    return false;
}

} // namespace

TF_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento(QWidget* owner)
    : TF_Single_Form5(owner, QStringLiteral("TF_DigitacaoPedidoCancelamento")), Ui_TF_DigitacaoPedidoCancelamento(this)
{
}

void TF_DigitacaoPedidoCancelamento::FormShow()
{
    TF_Single_Form5::FormShow();
    Q_Motivo->close();
    Q_Motivo->open();
    cmbMotivo->refreshList();
    // Key 0 stands for no choice: btnConfirmarClick refuses it, so the user has to pick a reason
    // each time the dialog is shown.
    cmbMotivo->setKeyValue(0);
}

bool TF_DigitacaoPedidoCancelamento::CancelaPagamentoCartao(const QString& idPedido)
{
    // The row is read through the member pedido while the card steps use idPedido, so both must
    // name the same order.
    Q_Pedido->close();
    Q_Pedido->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
    Q_Pedido->open();
    const auto campo = [this](const char* nome) { return Q_Pedido->fieldByName(QString::fromLatin1(nome))->asString().trimmed(); };
    if (campo("TIPO") != QLatin1String("CT")) return true;
    // A card order whose species has no link integration cannot have its card side undone here.
    if (campo("TIPO_INTEGRACAO_API") != QLatin1String("1"))
        return recusa(QStringLiteral("A espécie de cobrança cartão deste pedido não é integrada ao Checkout Cielo: "
                                     "o pagamento precisa ser cancelado na operadora antes do pedido."));
    if (campo("ID_LINK").isEmpty()) return true;  // no link was ever created

    QString numeroPedido = campo("ORDER_NUMBER_LINK");
    if (numeroPedido.isEmpty()) {
        QString retorno;
        const QString resultado = passoCartao(QStringLiteral("Erro cancelamento Cielo (ConsultarPagamentoIDLink) "),
                                              [&](TCieloCheckout& c) { return c.ConsultarPagamentoIDLink(idPedido, retorno); });
        // Without the payments' answer a payment made on the link could not be voided.
        if (resultado != QLatin1String("OK")) return recusa(resultado);
        numeroPedido = getCamposJsonString(retorno, QStringLiteral("orderNumber"));
    }
    // The number can still be empty after an OK answer; there is then no transaction to void and
    // only the link is deleted.
    if (!numeroPedido.isEmpty()) {
        QString retorno;
        const QString resultado = passoCartao(QStringLiteral("Erro cancelamento Cielo (CancelarTransacao) "),
                                              [&](TCieloCheckout& c) { return c.CancelarTransacao(idPedido, retorno); });
        // A transaction voided by an earlier, stopped attempt lets the cancellation go on.
        if (resultado != QLatin1String("OK") && resultado != kJaCancelada) return recusa(resultado);
    }
    // The link goes last. If its deletion is refused after a successful void, the next
    // confirmation passes the already voided answer above and gets here again.
    QString retorno;
    const QString resultado = passoCartao(QStringLiteral("Erro cancelamento Cielo(ExcluirLinkPagamento) "),
                                          [&](TCieloCheckout& c) { return c.ExcluirLinkPagamento(idPedido, retorno); });
    if (resultado != QLatin1String("OK")) return recusa(resultado);
    return true;
}

void TF_DigitacaoPedidoCancelamento::btnConfirmarClick()
{
    const QVariant motivo = cmbMotivo->keyValue();
    if (!motivo.isValid() || motivo.isNull() || motivo.toDouble() == 0) {
        ui::showMessage(QStringLiteral("É Necessário Informar o Motivo de Cancelamento!"), ui::MsgIcon::Warning);
        return;
    }
    // The cast keeps every digit of the id: 1234567 becomes "1234567", while QString::number on
    // the double would give "1.23457e+06".
    if (!CancelaPagamentoCartao(QString::number(static_cast<qlonglong>(pedido)))) return;
    // The block commits by itself, so a caller cannot roll the cancellation back afterwards.
    auto bloco = libraryQuery(QStringLiteral(" BEGIN /*PRG# 0263*/ \n"
                                             "KORVO_VEN.PKG_PEDIDO.CANCELAR(:sequencial_pedido, :data, :sequencial_motivo);\n"
                                             "   COMMIT;  \n"
                                             " END;       "));
    bloco->paramByName(QStringLiteral("sequencial_pedido")).setValue(pedido);
    bloco->paramByName(QStringLiteral("data")).setValue(DataHoraServidor());
    bloco->paramByName(QStringLiteral("sequencial_motivo")).setValue(motivo);
    bloco->execSQL();
    B_SairClick();
}

KW_NS_END
