#include "orders/BoletimPedido.h"

KW_NS_BEGIN

std::optional<ItemRefaturado> ItemDoBoletim(const LinhaBoletim& linha, const SaldoRefaturar& saldo)
{
    if (saldo.quantidade <= 0 || saldo.peso <= 0)
        return std::nullopt;
    ItemRefaturado item;
    item.quantidade = linha.tipoUnidadeMedida == QLatin1String("P") ? saldo.peso : saldo.quantidade;
    item.quantidadePesoBruto = saldo.pesoBruto;
    // With traceability the goods are loaded again (their batches are read at shipping), unless they
    // were first shipped in bulk; otherwise they count as shipped with what is left to re-invoice.
    if (linha.rastreabilidade && linha.modoEmbarque != QLatin1String("B")) {
        item.modoEmbarque = QStringLiteral("L");
        item.travaQuantidade = 1;
    } else {
        item.modoEmbarque = QStringLiteral("B");
        item.quantidadeExpedido = saldo.quantidade;
        item.quantidadePeso = saldo.peso;
    }
    if (linha.comQuantidadeFaturamento)
        item.quantidadeFaturamento = linha.codigoUnidadeMedidaBo != QLatin1String("KG") ? linha.quantidadeBo : linha.pesoBo;
    return item;
}

KW_NS_END
