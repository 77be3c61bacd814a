#include "platform/data/sqlite/OracleDate.h"

#include "platform/data/Variant.h"

#include <array>
#include <cmath>

KW_NS_BEGIN
namespace data::sqlite {

namespace {

const std::array<const char*, 12> kMonths = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO",
                                             "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const std::array<const char*, 7> kDays = {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA",
                                          "SEXTA-FEIRA", "SÁBADO"};
constexpr int kMonthWidth = 9;
constexpr int kDayWidth = 13;

// Format elements, longest first so that "DDD" is not read as "DD" + "D".
const std::array<const char*, 25> kElements = {"YYYY", "RRRR", "HH24", "HH12", "MONTH", "YYY", "DDD", "DAY", "MON",
                                               "YY", "RR", "MM", "DD", "DY", "HH", "MI", "SS", "IW", "WW", "AM",
                                               "PM", "FM", "Y", "D", "Q"};

QString matchElement(const QString& format, int pos)
{
    for (const char* e : kElements) {
        const QString el = QString::fromLatin1(e);
        if (format.mid(pos, el.size()).compare(el, Qt::CaseInsensitive) == 0) return el;
    }
    return {};
}

// Names follow the case of the element as written: MONTH, Month, month.
QString cased(const QString& name, const QString& written)
{
    if (written.size() > 1 && written[0].isUpper() && written[1].isLower()) return name.left(1) + name.mid(1).toLower();
    if (written[0].isLower()) return name.toLower();
    return name;
}

int sundayBasedDay(const QDate& d) { return d.dayOfWeek() % 7 + 1; }

QString number(int value, int width, bool fillMode)
{
    return fillMode ? QString::number(value) : QString::number(value).rightJustified(width, QLatin1Char('0'));
}

QString element(const QString& el, const QString& written, const QDateTime& dt, bool fm)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    if (el == "YYYY" || el == "RRRR") return number(d.year(), 4, fm);
    if (el == "YYY") return number(d.year() % 1000, 3, fm);
    if (el == "YY" || el == "RR") return number(d.year() % 100, 2, fm);
    if (el == "Y") return QString::number(d.year() % 10);
    if (el == "MM") return number(d.month(), 2, fm);
    if (el == "DD") return number(d.day(), 2, fm);
    if (el == "DDD") return number(d.dayOfYear(), 3, fm);
    if (el == "D") return QString::number(sundayBasedDay(d));
    if (el == "HH24") return number(t.hour(), 2, fm);
    if (el == "HH" || el == "HH12") return number(hour12, 2, fm);
    if (el == "MI") return number(t.minute(), 2, fm);
    if (el == "SS") return number(t.second(), 2, fm);
    if (el == "IW") return number(d.weekNumber(), 2, fm);
    if (el == "WW") return number((d.dayOfYear() - 1) / 7 + 1, 2, fm);
    if (el == "Q") return QString::number((d.month() - 1) / 3 + 1);
    if (el == "AM" || el == "PM") return cased(QString::fromLatin1(t.hour() < 12 ? "AM" : "PM"), written);
    const QString month = QString::fromUtf8(kMonths[static_cast<size_t>(d.month() - 1)]);
    const QString day = QString::fromUtf8(kDays[static_cast<size_t>(sundayBasedDay(d) - 1)]);
    if (el == "MONTH") return cased(fm ? month : month.leftJustified(kMonthWidth), written);
    if (el == "MON") return cased(month.left(3), written);
    if (el == "DAY") return cased(fm ? day : day.leftJustified(kDayWidth), written);
    if (el == "DY") return cased(day.left(3), written);
    return {};
}

} // namespace

QString formatOracleDate(double day, const QString& format)
{
    const QDateTime dt = dateTimeFromDayNumber(day);
    QString out;
    bool fm = false;
    for (int i = 0; i < format.size();) {
        if (format[i] == QLatin1Char('"')) {
            const int close = format.indexOf(QLatin1Char('"'), i + 1);
            const int end = close < 0 ? format.size() : close;
            out += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const QString el = matchElement(format, i);
        if (el.isEmpty()) {
            out += format[i++];
            continue;
        }
        const QString written = format.mid(i, el.size());
        i += el.size();
        if (el == "FM") fm = !fm;
        else out += element(el, written, dt, fm);
    }
    return out;
}

std::optional<double> parseOracleDate(const QString& text, const QString& format)
{
    int year = QDate::currentDate().year(), month = QDate::currentDate().month(), dayOfMonth = 1;
    int hour = 0, minute = 0, second = 0;
    bool pm = false, twelveHour = false;
    int pos = 0;
    auto readNumber = [&](int maxDigits, int& target) {
        int digits = 0, value = 0;
        while (pos < text.size() && text[pos].isDigit() && digits < maxDigits) {
            value = value * 10 + text[pos++].digitValue();
            ++digits;
        }
        if (digits == 0) return false;
        target = value;
        return true;
    };
    for (int i = 0; i < format.size();) {
        const QString el = matchElement(format, i);
        if (el.isEmpty() || el == "FM") {
            i += el.isEmpty() ? 1 : 2;
            if (el.isEmpty() && pos < text.size() && !text[pos].isLetterOrNumber()) ++pos;
            continue;
        }
        i += el.size();
        bool ok = true;
        if (el == "YYYY" || el == "RRRR") ok = readNumber(4, year);
        else if (el == "YY" || el == "RR") {
            ok = readNumber(2, year);
            if (ok && year < 100) year += year < 50 ? 2000 : 1900;
        } else if (el == "MM") ok = readNumber(2, month);
        else if (el == "DD") ok = readNumber(2, dayOfMonth);
        else if (el == "HH24") ok = readNumber(2, hour);
        else if (el == "HH" || el == "HH12") { ok = readNumber(2, hour); twelveHour = true; }
        else if (el == "MI") ok = readNumber(2, minute);
        else if (el == "SS") ok = readNumber(2, second);
        else if (el == "AM" || el == "PM") {
            pm = text.mid(pos, 2).compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
            pos += 2;
        } else if (el == "MON" || el == "MONTH") {
            ok = false;
            for (size_t m = 0; m < kMonths.size() && !ok; ++m) {
                const QString name = QString::fromUtf8(kMonths[m]);
                const QString candidate = el == "MON" ? name.left(3) : name;
                if (text.mid(pos, candidate.size()).compare(candidate, Qt::CaseInsensitive) == 0) {
                    month = static_cast<int>(m) + 1;
                    pos += candidate.size();
                    ok = true;
                }
            }
        } else return std::nullopt;
        if (!ok) {
            if (pos >= text.size()) break; // a shorter text leaves the rest (time) at zero
            return std::nullopt;
        }
    }
    while (pos < text.size() && text[pos].isSpace()) ++pos;
    if (pos < text.size()) return std::nullopt;
    if (twelveHour) hour = hour % 12 + (pm ? 12 : 0);
    const QDate date(year, month, dayOfMonth);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return dayNumberFromDateTime(QDateTime(date, time));
}

std::optional<double> truncOracleDate(double day, const QString& format)
{
    const QString f = format.trimmed().toUpper();
    const QDateTime dt = dateTimeFromDayNumber(day);
    const QDate d = dt.date();
    auto at = [](const QDate& date, const QTime& time = QTime(0, 0)) { return dayNumberFromDateTime(QDateTime(date, time)); };
    if (f == "DD" || f == "DDD" || f == "J") return at(d);
    if (f == "MM" || f == "MON" || f == "MONTH" || f == "RM") return at(QDate(d.year(), d.month(), 1));
    if (f == "YYYY" || f == "YYY" || f == "YY" || f == "Y" || f == "YEAR" || f == "RRRR" || f == "RR") return at(QDate(d.year(), 1, 1));
    if (f == "IW") return at(d.addDays(1 - d.dayOfWeek()));
    if (f == "D" || f == "DY" || f == "DAY") return at(d.addDays(1 - sundayBasedDay(d)));
    if (f == "HH" || f == "HH24" || f == "HH12") return at(d, QTime(dt.time().hour(), 0));
    if (f == "MI") return at(d, QTime(dt.time().hour(), dt.time().minute()));
    return std::nullopt;
}

double addMonths(double day, int months)
{
    const QDateTime dt = dateTimeFromDayNumber(day);
    const QDate d = dt.date();
    QDate shifted = d.addMonths(months);
    if (d.day() == d.daysInMonth()) shifted = QDate(shifted.year(), shifted.month(), shifted.daysInMonth());
    return dayNumberFromDateTime(QDateTime(shifted, dt.time()));
}

double lastDay(double day)
{
    const QDateTime dt = dateTimeFromDayNumber(day);
    const QDate d = dt.date();
    return dayNumberFromDateTime(QDateTime(QDate(d.year(), d.month(), d.daysInMonth()), dt.time()));
}

double monthsBetween(double later, double earlier)
{
    const QDateTime a = dateTimeFromDayNumber(later);
    const QDateTime b = dateTimeFromDayNumber(earlier);
    const int whole = (a.date().year() - b.date().year()) * 12 + a.date().month() - b.date().month();
    const bool bothLast = a.date().day() == a.date().daysInMonth() && b.date().day() == b.date().daysInMonth();
    if (a.date().day() == b.date().day() || bothLast) return whole;
    const double dayA = a.date().day() + (later - std::floor(later));
    const double dayB = b.date().day() + (earlier - std::floor(earlier));
    return whole + (dayA - dayB) / 31.0;
}

} // namespace data::sqlite
KW_NS_END
