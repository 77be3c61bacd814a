// The order screen's commission page: the agent's commission entries of the order, read again
// each time the page is shown, with the signed total of their values in the grid's footer.
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

KW_NS_BEGIN

// The entries follow the order of the item the grid stands on; without items there is no order
// key to read them by, and the page is empty.
void TF_DigitacaoPedidoDetalhe::reabreItemComissao()
{
    const bool temItem = Q_Item_Pedido->active() && !Q_Item_Pedido->isEmpty();
    Q_ItemComissao->close();
    Q_ItemComissao->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        .setValue(temItem ? Q_Item_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value() : data::Variant());
    Q_ItemComissao->open();
}

void TF_DigitacaoPedidoDetalhe::Q_ItemComissaoAfterOpen()
{
    for (const char* campo : {"VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_COMISSAO"})
        Q_ItemComissao->fieldByName(QLatin1String(campo))->setDisplayFormat(QStringLiteral("###,###0.00"));
}

KW_NS_END
