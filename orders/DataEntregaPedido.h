#pragma once
// How far ahead an order may be delivered: the sales parameters give a number of days after the
// emission, counted on the calendar or, for the type "U", in working days (each step goes to the
// working day the financial package names for the day after the previous limit).
#include "platform/common/Namespace.h"

#include <QDate>
#include <QString>

#include <functional>

KW_NS_BEGIN

QDate LimiteDataEntrega(const QDate& emissao, int dias, const QString& tipo, const std::function<QDate(const QDate&)>& diaUtilApos);

// A delivery date is accepted from the emission up to the limit, both included.
bool DataEntregaPermitida(const QDate& entrega, const QDate& emissao, const QDate& limite);

QString MensagemLimiteDataEntrega(int dias, const QString& tipo);

KW_NS_END
