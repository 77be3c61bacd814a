// The order screen's credit-limit request: a request of the order's customer, filed through the
// request screens the services register.
#include "orders/ServicosPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

KW_NS_BEGIN

void TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick()
{
    if (data::isNull(campo("CODIGO_ENTIDADE_CLIENTE")->value())) {
        ui::showMessage(QString::fromUtf8("É Necessário Selecionar um Cliente Para Solicitar Crédito"));
        focusControl(DBEdit4);
        Abort();
    }
    // The button is enabled only while the service is registered.
    ServicosDoPedido().solicitaAlteracaoLimiteCredito(QStringLiteral("PD"), campo("CODIGO_CLIENTE")->asFloat());
}

KW_NS_END
