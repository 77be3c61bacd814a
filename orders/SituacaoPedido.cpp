/*
 * Keeps one table that ties a situation's check box, its SITUACAO_PED text and its colour
 * together, and answers lookups from it. CorSituacao finds the colour for a row's text, and
 * FiltroSituacoes turns checked texts into an SQL condition. Both walk the same table, so a new
 * entry reaches both.
 */
#include "orders/SituacaoPedido.h"

#include <QStringList>

#include <algorithm>

KW_NS_BEGIN

const std::array<SituacaoPedido, 8>& SituacoesPedido()
{
    static const std::array<SituacaoPedido, 8> situacoes = {{
        {&Ui_TF_DigitacaoPedido::cbIncompletos, "Incompleto", QColor(Qt::red)},
        {&Ui_TF_DigitacaoPedido::cbPendentes, "Pendente", QColor(0x1E, 0x90, 0xFF)},
        {&Ui_TF_DigitacaoPedido::cbExpedidos, "Expedido", QColor(0x00, 0x80, 0x00)},
        // The box is drawn #00FF80; its text (and so its rows) in the darker #3CB371 to stay readable.
        {&Ui_TF_DigitacaoPedido::cbEmExpedicao, "Em Expedição", QColor(0x3C, 0xB3, 0x71)},
        {&Ui_TF_DigitacaoPedido::cbAprovados, "Aprovado", QColor(Qt::blue)},
        {&Ui_TF_DigitacaoPedido::cbCancelados, "Cancelado", QColor(0x8C, 0x00, 0x8C)},
        {&Ui_TF_DigitacaoPedido::cbFaturados, "Faturado", QColor(0x80, 0x80, 0x80)},
        {&Ui_TF_DigitacaoPedido::cbReprovados, "Reprovado", QColor(0xFF, 0x6F, 0x28)},
    }};
    return situacoes;
}

QColor CorSituacao(const QString& situacao)
{
    for (const SituacaoPedido& s : SituacoesPedido())
        if (situacao == QString::fromUtf8(s.situacao))
            return s.cor;
    return {};
}

QString FiltroSituacoes(const std::vector<QString>& marcadas)
{
    // With all eight checked no condition is added, so orders whose text is not in the table are
    // listed too.
    if (marcadas.empty() || marcadas.size() >= SituacoesPedido().size())
        return {};
    QStringList lista;
    // Walks the table and not marcadas, so a text given twice enters the list once.
    for (const SituacaoPedido& s : SituacoesPedido()) {
        const QString situacao = QString::fromUtf8(s.situacao);
        if (std::find(marcadas.begin(), marcadas.end(), situacao) != marcadas.end())
            lista << QStringLiteral(" '%1' ").arg(situacao);
    }
    return QStringLiteral(" AND (SITUACAO_PED IN ( ") + lista.join(QLatin1Char(',')) + QStringLiteral(" ) ) ");
}

KW_NS_END
