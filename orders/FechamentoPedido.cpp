/*
 * Decides from plain values whether an order meets the minimum value, lacks the customer's
 * purchase-order number or may be reopened, and builds the texts that go with those answers.
 * Nothing is shown or saved here: the functions return a decision, and acting on it is left to
 * whoever calls them.
 */
#include "orders/FechamentoPedido.h"

#include "platform/text/FloatFormat.h"

KW_NS_BEGIN

DecisaoPedidoMinimo RegraPedidoMinimo(const DadosPedidoMinimo& d)
{
    if (d.especiePagamentoCliente != 0)
        return DecisaoPedidoMinimo::NadaAFazer;
    // Shipped items without quantity keep the check alive even without terms or items, but the
    // outcome is then Aceita, because the refusal below requires that count to be 0.
    if ((!d.temMinimo || !d.temItens) && d.itensExpedidosSemQuantidade == 0)
        return DecisaoPedidoMinimo::NadaAFazer;
    const double minimo = d.temMinimo ? d.minimo : 0;
    // The comparison is strict, so a total equal to the minimum passes. With a minimum of 100 and
    // a total of 99.99, closing gives Recusa, closing while leaving gives PerguntaAoSair, and
    // neither saving nor closing gives Aceita.
    if (minimo > d.total && d.itensExpedidosSemQuantidade == 0 && d.gravandoOuFechando)
        return d.saindo ? DecisaoPedidoMinimo::PerguntaAoSair : DecisaoPedidoMinimo::Recusa;
    return DecisaoPedidoMinimo::Aceita;
}

QString MensagemPedidoMinimo(double minimo, const QString& idEspecieCobranca)
{
    return QStringLiteral("O Valor do pedido está abaixo do valor mínimo ( ") + text::formatFloat(QStringLiteral("##,###,##0.00"), minimo) +
           QStringLiteral(" ) para a Espécie Pagamento ( ") + idEspecieCobranca + QStringLiteral(" )!");
}

bool FaltaPedidoCliente(int exigeInfPedidoCompraXML, bool temItens, const QString& pedidoCliente)
{
    return exigeInfPedidoCompraXML == 1 && temItens && (pedidoCliente.isEmpty() || pedidoCliente == QLatin1String("S/N"));
}

std::optional<RecusaReabertura> RegraReabertura(const DadosReabertura& d)
{
    // The tests run in order and the first match supplies the message, so a user without
    // permission sees this warning even if the order is also sealed. The later refusals are marked
    // as errors.
    if (!d.permiteReabrir)
        return RecusaReabertura{QStringLiteral("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"), false};
    if (d.especieCartao && d.preAutorizacaoEnviada)
        return RecusaReabertura{QStringLiteral("Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio "
                                               "de Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!"),
                                true};
    if (d.deTransferencia)
        return RecusaReabertura{QStringLiteral("Operação não permitida! O Pedido ") + d.numeroPedido +
                                    QStringLiteral(" é proveniente de uma transferência e não pode ser alterado nesta tela."),
                                true};
    if (d.romaneioLacrado)
        return RecusaReabertura{QStringLiteral("Operação não permitida! O Pedido ") + d.numeroPedido +
                                    QStringLiteral(" já teve seu romaneio encerrado ao receber o lacre."),
                                true};
    return std::nullopt;
}

QString LegendaBotaoFechar(bool fechado) { return QString::fromLatin1(fechado ? kLegendaReabrir : kLegendaFechar); }

KW_NS_END
