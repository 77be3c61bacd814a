/*
 * Computes the latest delivery date from the emission, checks a date against it and words the
 * refusal message.
 */
#include "orders/DataEntregaPedido.h"

KW_NS_BEGIN

QDate LimiteDataEntrega(const QDate& emissao, int dias, const QString& tipo, const std::function<QDate(const QDate&)>& diaUtilApos)
{
    if (tipo != QLatin1String("U"))
        return emissao.addDays(dias);
    QDate limite = emissao;
    // The step adds a day before asking for a working day, so two days from a Friday, with
    // weekends skipped, give Monday, then Tuesday; zero days return the emission.
    for (int i = 0; i < dias; ++i)
        limite = diaUtilApos(limite.addDays(1));
    return limite;
}

bool DataEntregaPermitida(const QDate& entrega, const QDate& emissao, const QDate& limite)
{
    return entrega >= emissao && entrega <= limite;
}

QString MensagemLimiteDataEntrega(int dias, const QString& tipo)
{
    return QStringLiteral("Data de Entrega ultrapassou o limite permitido de ") + QString::number(dias) + QStringLiteral(" dias") +
           (tipo == QLatin1String("U") ? QStringLiteral(" úteis") : QString()) +
           QStringLiteral("! Verificar o Parametro \"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!");
}

KW_NS_END
