#pragma once
// The date bounds of the order list's period combo. "Today" is the database server's date, read
// anew for each bound; a week starts on Monday.
#include "platform/common/Namespace.h"

#include <QDate>

#include <functional>

KW_NS_BEGIN

// Items of ComboPeriodo, in their order.
enum ItemPeriodo { ppHoje, ppOntem, ppEstaSemana, ppSemanaPassada, ppEsteMes, ppMesPassado, ppPersonalizado };

struct LimitesPeriodo {
    QDate data;
    QDate dataFinal;
};

// The bounds of the item; the custom period takes the two dates as typed.
LimitesPeriodo CalculaPeriodo(int itemPeriodo, const std::function<QDate()>& hoje, const QDate& data, const QDate& dataFinal);

KW_NS_END
