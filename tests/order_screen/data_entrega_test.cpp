// The delivery-date limit of the sales parameters: calendar days or working days after the emission.
#include "orders/DataEntregaPedido.h"

#include <gtest/gtest.h>

namespace kw::testing {
namespace {

// Working days of the test: Monday to Friday, and 2024-03-29 (a Friday) is a holiday.
QDate diaUtilApos(const QDate& dia)
{
    QDate d = dia;
    // Qt numbers the weekdays from 1 for Monday to 7 for Sunday. Both conditions are tested again
    // after each step, so a holiday beside a weekend is passed whole: from 2024-03-29 the loop
    // crosses Saturday and Sunday and stops on Monday 2024-04-01. A day that already is a working
    // day comes back unchanged.
    while (d.dayOfWeek() > 5 || d == QDate(2024, 3, 29))
        d = d.addDays(1);
    return d;
}

TEST(DataEntregaPedido, LimitByCalendarOrWorkingDays)
{
    struct Caso { const char* nome; QDate emissao; int dias; const char* tipo; QDate limite; };
    // The emission day is not counted. In the holiday row, from Wednesday 2024-03-27, the 28th is
    // day one, the 29th and the weekend are skipped, April 1 is day two and April 2 is day three.
    const Caso casos[] = {
        {"calendar days", QDate(2024, 3, 1), 3, "C", QDate(2024, 3, 4)},
        {"any type but U counts the calendar", QDate(2024, 3, 1), 3, "X", QDate(2024, 3, 4)},
        {"no days: the emission day", QDate(2024, 3, 1), 0, "U", QDate(2024, 3, 1)},
        {"working days from a Friday", QDate(2024, 3, 1), 3, "U", QDate(2024, 3, 6)},
        {"working days over a holiday", QDate(2024, 3, 27), 3, "U", QDate(2024, 4, 2)},
        {"working days from a Saturday", QDate(2024, 3, 2), 1, "U", QDate(2024, 3, 4)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(LimiteDataEntrega(c.emissao, c.dias, QString::fromLatin1(c.tipo), diaUtilApos), c.limite);
    }
}

TEST(DataEntregaPedido, AcceptedFromTheEmissionToTheLimit)
{
    const QDate emissao(2024, 3, 1), limite(2024, 3, 4);
    struct Caso { QDate entrega; bool aceita; };
    // Both ends belong to the allowed range, so the rows sit on each end and one day outside it.
    const Caso casos[] = {{emissao.addDays(-1), false}, {emissao, true}, {limite, true}, {limite.addDays(1), false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrega.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(DataEntregaPermitida(c.entrega, emissao, limite), c.aceita);
    }
}

TEST(DataEntregaPedido, TheRefusalNamesTheDaysAndTheirKind)
{
    EXPECT_EQ(MensagemLimiteDataEntrega(3, QStringLiteral("U")),
              "Data de Entrega ultrapassou o limite permitido de 3 dias úteis! Verificar o Parametro \"Dias Máximo Entrega\" nos cadastro de "
              "Parametro Comercial!");
    // Type C gives the same sentence without "úteis".
    EXPECT_EQ(MensagemLimiteDataEntrega(30, QStringLiteral("C")),
              "Data de Entrega ultrapassou o limite permitido de 30 dias! Verificar o Parametro \"Dias Máximo Entrega\" nos cadastro de "
              "Parametro Comercial!");
}

} // namespace
} // namespace kw::testing
