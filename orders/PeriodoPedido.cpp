/*
 * Turns an item of the period combo into a first and a last date, both inclusive, working from the
 * date that the caller's function returns.
 */
#include "orders/PeriodoPedido.h"

#include <stdexcept>

KW_NS_BEGIN

namespace {

QDate segundaFeira(const QDate& dia)
{
    // A Wednesday (3) goes back two days; a Sunday (7) goes back six, so it closes its week.
    return dia.addDays(1 - dia.dayOfWeek());  // Qt: Monday is 1
}

QDate primeiroDiaMes(const QDate& dia)
{
    return QDate(dia.year(), dia.month(), 1);
}

} // namespace

LimitesPeriodo CalculaPeriodo(int itemPeriodo, const std::function<QDate()>& hoje, const QDate& data, const QDate& dataFinal)
{
    switch (itemPeriodo) {
    case ppHoje:
        return {hoje(), hoje()};
    case ppOntem:
        return {hoje().addDays(-1), hoje().addDays(-1)};
    case ppEstaSemana:
        return {segundaFeira(hoje()), hoje()};
    case ppSemanaPassada:
        return {segundaFeira(hoje()).addDays(-7), segundaFeira(hoje()).addDays(-1)};
    case ppEsteMes:
        return {primeiroDiaMes(hoje()), hoje()};
    case ppMesPassado:
        // On 10 March this gives 1 February to the last day of February, whatever its length.
        return {primeiroDiaMes(hoje()).addMonths(-1), primeiroDiaMes(hoje()).addDays(-1)};
    case ppPersonalizado:
        return {data, dataFinal};
    default:
        throw std::out_of_range("item de período inválido: " + std::to_string(itemPeriodo));
    }
}

KW_NS_END
