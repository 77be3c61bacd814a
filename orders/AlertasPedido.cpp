// TF_DigitacaoPedido: the warnings a new order gives about the user's own orders of earlier days
// still waiting (pending orders, orders with a future delivery date).
#include "orders/U_DigitacaoPedido.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

#include <memory>

KW_NS_BEGIN

namespace {

// Orders of the company, typed or approved, without a load list, whose agent is the connected
// user's own entity; the caller adds what makes them overdue. The query is open on return.
std::unique_ptr<data::Query> pedidosDoAgente(const data::Variant& empresa, const QString& colunas, const QString& condicao)
{
    // The two texts become part of the statement, so callers pass constant SQL only; the company
    // is the one value that is bound. Both may use the aliases P, R, F, PA and EX.
    auto q = std::make_unique<data::Query>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    // The inner joins keep only the orders whose agent shares his entity with an employee whose
    // USERNAME is the database session's USER. The two LEFT JOINs must stay outer: a company
    // without parameters or an agent without an exception row would otherwise lose its orders. The
    // condition is appended after the last AND, so it has to start with its own AND.
    q->sql().setText(QStringLiteral("SELECT /*PRG# 0263*/ ") + colunas +
                     QStringLiteral("  FROM KORVO_VEN.PEDIDO P"
                                    "  JOIN KORVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
                                    "  JOIN KORVO_RH.FUNCIONARIO F ON F.ID_ENTIDADE = R.ID_ENTIDADE AND F.USERNAME = USER"
                                    "  LEFT JOIN KORVO_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                                    "  LEFT JOIN KORVO_VEN.PARAMETROS_EXCECAO_AGENTE_CAN EX"
                                    "    ON EX.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND EX.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
                                    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
                                    "   AND P.SITUACAO IN ('E', 'A')"
                                    "   AND P.SEQUENCIAL_ROMANEIO IS NULL ") +
                     condicao);
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q->open();
    return q;
}

} // namespace

// Both warnings call this before they read a switch from Q_Parametros. An open query is left as it
// is, with the company it was opened for.
void TF_DigitacaoPedido::abreParametrosSeFechado()
{
    if (Q_Parametros->active())
        return;
    Q_Parametros->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    Q_Parametros->open();
}

void TF_DigitacaoPedido::verificaPedidoPedentes()
{
    abreParametrosSeFechado();
    if (Q_Parametros->fieldByName(QStringLiteral("EMITIR_ALERTA_PEDIDO_PENDENTE"))->asInteger() != 1)
        return;
    // Days left: delivery date (issue date when null) plus the agent's own cancellation days, else
    // the company's, else 0, minus today. Delivery on the 10th with 5 days gives 3 on the 12th; on
    // the 16th the sum is -1 and GREATEST lifts it to 0.
    const auto q = pedidosDoAgente(
        Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value(),
        QStringLiteral("GREATEST(NVL(P.DATA_ENTREGA, P.DATA_EMISSAO) + NVL(EX.DIAS_CANCELAMENTO, NVL(PA.DIAS_CANCELAMENTO_PEDIDO, 0))"
                       " - TRUNC(SYSDATE), 0) DIAS_CANCELAMENTO_AUTOMATICO"),
        QStringLiteral("AND TRUNC(P.DATA_EMISSAO) < TRUNC(SYSDATE)"));
    if (q->isEmpty())
        return;
    QString aviso = QStringLiteral("Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as infromações.");
    // The days are mentioned only where the company cancels orders automatically; otherwise the
    // warning ends with its first sentence.
    if (Q_Parametros->fieldByName(QStringLiteral("CANCELAR_AUT_PEDIDOS"))->asInteger() == 1)
        aviso += QStringLiteral(" Não havendo atualizações o pedido será cancelado em ") +
                 QString::number(q->fieldByName(QStringLiteral("DIAS_CANCELAMENTO_AUTOMATICO"))->asFloat(), 'f', 0) + QStringLiteral(" dias!");
    ui::showMessage(aviso, ui::MsgIcon::Warning);
}

void TF_DigitacaoPedido::verificaPedidoEntregaFutura()
{
    abreParametrosSeFechado();
    if (Q_Parametros->fieldByName(QStringLiteral("EMITIR_ALERT_PEDIDO_DT_FUTURA"))->asInteger() != 1)
        return;
    // COUNT without GROUP BY gives one row even when nothing matches, so the number is tested and
    // not isEmpty. TRUNC compares whole days: an order created today or due today is not counted,
    // nor is one with a null delivery date, since that comparison is never true.
    const auto q = pedidosDoAgente(Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value(), QStringLiteral("COUNT(1) QTDE"),
                                   QStringLiteral("AND TRUNC(P.DATA_CRIACAO) < TRUNC(SYSDATE) AND TRUNC(P.DATA_ENTREGA) > TRUNC(SYSDATE)"));
    if (q->fieldByName(QStringLiteral("QTDE"))->asInteger() > 0)
        ui::showMessage(QStringLiteral("Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, verifique os pedidos para "
                                       "evitar futuros problemas!"),
                        ui::MsgIcon::Warning);
}

KW_NS_END
