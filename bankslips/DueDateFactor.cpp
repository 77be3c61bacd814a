#include "bankslips/DueDateFactor.h"

#include "bankslips/FieldFormat.h"

KW_NS_BEGIN
namespace boleto {

namespace {

const QDate kBase(1997, 10, 7);
const QDate kZeroDate(1899, 12, 30);
constexpr qint64 kLastOfFirstCycle = 9999;
constexpr qint64 kRestart = 1000;
constexpr qint64 kCycle = kLastOfFirstCycle - kRestart + 1;  // 9000 days per cycle after the first

// Whole days from the base to the date, truncated toward zero like the difference of two day counts
// whose fraction is the time of day.
qint64 daysSinceBase(const QDateTime& date) {
    if (!date.isValid()) return kBase.daysTo(kZeroDate);
    qint64 days = kBase.daysTo(date.date());
    if (days < 0 && date.time() > QTime(0, 0)) ++days;
    return days;
}

}  // namespace

QString FatorVencimento(const QDateTime& vencimento) {
    const qint64 days = daysSinceBase(vencimento);
    if (days > kLastOfFirstCycle) return QString::number(kRestart + (days - kLastOfFirstCycle - 1) % kCycle);
    return FormatarCampo(QString::number(days), 4, false, u'0');
}

}  // namespace boleto
KW_NS_END
