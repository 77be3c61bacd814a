/*
 * Converts day numbers to text and back by Oracle format models, and truncates, shifts and
 * compares them as dates. A day number counts days from 30 December 1899, with the time of day as
 * its fraction. For output a format is compiled once into a list of items, kept in a cache per
 * thread, and then walked for each value; parsing instead reads format and text side by side on
 * each call. Both directions match elements against the same ordered list. A text that does not
 * fit its format, or an unknown truncation unit, gives std::nullopt.
 */
#include "platform/data/sqlite/OracleDate.h"

#include "platform/data/Variant.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

KW_NS_BEGIN
namespace data::sqlite {

namespace {

const std::array<const char*, 12> kMonths = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO",
                                             "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const std::array<const char*, 7> kDays = {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA",
                                          "SEXTA-FEIRA", "SÁBADO"};
// The widths are those of the longest names, FEVEREIRO with 9 characters and SEGUNDA-FEIRA with
// 13. A longer name in the tables above would need a larger width to keep the padded output
// aligned.
constexpr int kMonthWidth = 9;
constexpr int kDayWidth = 13;
constexpr double kMsPerDay = 86400000.0;
const QDate kDayZero(1899, 12, 30);  // day number 0 (see Variant.h)

// Format elements, longest first so that "DDD" is not read as "DD" + "D".
const std::array<const char*, 25> kElements = {"YYYY", "RRRR", "HH24", "HH12", "MONTH", "YYY", "DDD", "DAY", "MON",
                                               "YY", "RR", "MM", "DD", "DY", "HH", "MI", "SS", "IW", "WW", "AM",
                                               "PM", "FM", "Y", "D", "Q"};

// Returns the first element of the list that fits at pos, in upper case whatever the format's
// case, or an empty string when none does. Near the end mid() gives a shorter piece, which simply
// does not match.
QString matchElement(const QString& format, int pos)
{
    for (const char* e : kElements) {
        const QString el = QString::fromLatin1(e);
        if (format.mid(pos, el.size()).compare(el, Qt::CaseInsensitive) == 0) return el;
    }
    return {};
}

// Qt counts Monday as 1 to Sunday as 7; this gives Sunday 1, Monday 2 and so on to Saturday 7.
int sundayBasedDay(const QDate& d) { return d.dayOfWeek() % 7 + 1; }

// ---- TO_CHAR of a date: the format is read once into literal runs and elements ------------------

enum class Element : unsigned char {
    Year4, Year3, Year2, Year1, Month, Day, DayOfYear, WeekDay, Hour24, Hour12, Minute, Second, IsoWeek, YearWeek,
    Quarter, Meridian, MonthName, MonthAbbrev, DayName, DayAbbrev, FillMode, Literal
};

// Several spellings share one kind, such as YYYY and RRRR. Literal doubles as "not found", so an
// element added to kElements needs an entry here too, or the constructor would treat it as plain
// text.
Element elementOf(std::string_view upperName)
{
    static constexpr std::array<std::pair<std::string_view, Element>, 25> kinds = {{
        {"YYYY", Element::Year4}, {"RRRR", Element::Year4}, {"YYY", Element::Year3}, {"YY", Element::Year2},
        {"RR", Element::Year2}, {"Y", Element::Year1}, {"MM", Element::Month}, {"DD", Element::Day},
        {"DDD", Element::DayOfYear}, {"D", Element::WeekDay}, {"HH24", Element::Hour24}, {"HH", Element::Hour12},
        {"HH12", Element::Hour12}, {"MI", Element::Minute}, {"SS", Element::Second}, {"IW", Element::IsoWeek},
        {"WW", Element::YearWeek}, {"Q", Element::Quarter}, {"AM", Element::Meridian}, {"PM", Element::Meridian},
        {"MONTH", Element::MonthName}, {"MON", Element::MonthAbbrev}, {"DAY", Element::DayName},
        {"DY", Element::DayAbbrev}, {"FM", Element::FillMode}}};
    for (const auto& [name, kind] : kinds)
        if (name == upperName) return kind;
    return Element::Literal;
}

// Names follow the case of the element as written: MONTH, Month, month.
enum Casing { Upper, Capitalized, Lower, kCasings };

// Looks at the first two letters only: "Month" is Capitalized, "MOnth" is Upper and "mONTH" is
// Lower. The text must not be empty, as its first character is read without a check.
Casing casingOf(std::string_view written)
{
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    if (written.size() > 1 && isUpper(written[0]) && isLower(written[1])) return Capitalized;
    if (isLower(written[0])) return Lower;
    return Upper;
}

// Every month and day name in each casing, full (padded or not) and abbreviated, as UTF-8.
struct NameTables {
    enum Form { Padded, Trimmed, Abbreviated, kForms };
    std::array<std::array<std::array<std::string, 12>, kForms>, kCasings> months;
    std::array<std::array<std::array<std::string, 7>, kForms>, kCasings> days;
    std::array<std::array<std::string, 2>, kCasings> meridians;

    NameTables()
    {
        const auto cased = [](const QString& name, int casing) {
            if (casing == Capitalized) return (name.left(1) + name.mid(1).toLower()).toStdString();
            return (casing == Lower ? name.toLower() : name).toStdString();
        };
        const auto fill = [&](auto& table, const auto& names, int width) {
            for (int c = 0; c < kCasings; ++c)
                for (size_t i = 0; i < names.size(); ++i) {
                    const QString name = QString::fromUtf8(names[i]);
                    // Padding is done on the QString, where Ç counts as one character, so MARÇO
                    // gets four spaces. Padding the UTF-8 bytes instead would leave it one short.
                    table[static_cast<size_t>(c)][Padded][i] = cased(name.leftJustified(width), c);
                    table[static_cast<size_t>(c)][Trimmed][i] = cased(name, c);
                    table[static_cast<size_t>(c)][Abbreviated][i] = cased(name.left(3), c);
                }
        };
        fill(months, kMonths, kMonthWidth);
        fill(days, kDays, kDayWidth);
        for (int c = 0; c < kCasings; ++c) {
            meridians[static_cast<size_t>(c)][0] = cased(QStringLiteral("AM"), c);
            meridians[static_cast<size_t>(c)][1] = cased(QStringLiteral("PM"), c);
        }
    }
};

const NameTables& names()
{
    // A function-local static is initialised once even when several threads ask first at the same
    // time, and it is only read afterwards.
    static const NameTables tables;
    return tables;
}

// Pads with zeros to the given width, or to a single digit in fill mode: 3 with width 2 gives
// "03", or "3" under FM.
void appendNumber(std::string& out, int value, int width, bool fillMode)
{
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%0*d", fillMode ? 1 : width, value);
    out.append(digits, static_cast<size_t>(std::max(n, 0)));
}

} // namespace

// One step of a compiled format. The casing matters for names and AM/PM, and literal is filled
// only for Literal items. Fill mode is stored in each item because FM can change within a format.
struct DateFormat::Item {
    Element element;
    Casing casing;
    bool fillMode;
    std::string literal;
};

// Splits the format into items from left to right, trying quoted text first, then an element, then
// a single literal character. "DD/MM/YYYY" becomes five items: day, "/", month, "/", year. Text
// that matches no element is kept as it stands, so compiling a format does not fail.
DateFormat::DateFormat(std::string_view format)
{
    const auto upperAt = [&](size_t pos, size_t length) {
        std::string u(format.substr(pos, length));
        for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return u;
    };
    const auto addLiteral = [this](std::string_view text) {
        if (text.empty()) return;
        // Neighbouring literal pieces are merged into one item, so a run of plain characters costs
        // a single append for each date.
        if (items_.empty() || items_.back().element != Element::Literal) items_.push_back({Element::Literal, Upper, false, {}});
        items_.back().literal += text;
    };
    bool fm = false;
    for (size_t i = 0; i < format.size();) {
        if (format[i] == '"') {
            const size_t close = format.find('"', i + 1);
            // A quote that is never closed takes the rest of the format as literal text; i then
            // lies past the end and the loop stops.
            const size_t end = close == std::string_view::npos ? format.size() : close;
            addLiteral(format.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        Element element = Element::Literal;
        size_t length = 0;
        for (const char* e : kElements) {
            const size_t n = std::strlen(e);
            if (i + n <= format.size() && upperAt(i, n) == e) {
                element = elementOf(e);
                length = n;
                break;
            }
        }
        if (element == Element::Literal) {
            // One character, whole when it is a multi-byte UTF-8 sequence.
            size_t n = 1;
            while (i + n < format.size() && (static_cast<unsigned char>(format[i + n]) & 0xC0) == 0x80) ++n;
            addLiteral(format.substr(i, n));
            i += n;
            continue;
        }
        // FM produces no output of its own. It flips the flag for the elements after it, and a
        // second FM switches padding back on.
        if (element == Element::FillMode) fm = !fm;
        else items_.push_back({element, casingOf(format.substr(i, length)), fm, {}});
        i += length;
    }
}

// Defined here because destroying the items needs the complete Item type.
DateFormat::~DateFormat() = default;

void DateFormat::appendTo(std::string& out, double day) const
{
    // The day number's civil date and time of day, as the rest of the dialect reads them (no time zone).
    const double whole = std::floor(day);
    qint64 ms = std::llround((day - whole) * kMsPerDay);
    qint64 dayIndex = static_cast<qint64>(whole);
    // Rounding to milliseconds can fill up the whole day. A value of 1.9999999999 rounds to
    // 86400000 ms and must become day 2 at 00:00:00, since otherwise the hour would be 24.
    if (ms >= static_cast<qint64>(kMsPerDay)) {
        ++dayIndex;
        ms -= static_cast<qint64>(kMsPerDay);
    }
    const QDate d = kDayZero.addDays(dayIndex);
    const int hour = static_cast<int>(ms / 3600000), minute = static_cast<int>(ms / 60000 % 60), second = static_cast<int>(ms / 1000 % 60);
    // Midnight and noon both show as 12, and 13 shows as 1.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    const NameTables& n = names();
    const auto form = [](bool fm) { return fm ? NameTables::Trimmed : NameTables::Padded; };
    for (const Item& it : items_) {
        const auto casing = static_cast<size_t>(it.casing);
        switch (it.element) {
        case Element::Literal: out += it.literal; break;
        case Element::Year4: appendNumber(out, d.year(), 4, it.fillMode); break;
        case Element::Year3: appendNumber(out, d.year() % 1000, 3, it.fillMode); break;
        case Element::Year2: appendNumber(out, d.year() % 100, 2, it.fillMode); break;
        case Element::Year1: appendNumber(out, d.year() % 10, 1, true); break;
        case Element::Month: appendNumber(out, d.month(), 2, it.fillMode); break;
        case Element::Day: appendNumber(out, d.day(), 2, it.fillMode); break;
        case Element::DayOfYear: appendNumber(out, d.dayOfYear(), 3, it.fillMode); break;
        case Element::WeekDay: appendNumber(out, sundayBasedDay(d), 1, true); break;
        case Element::Hour24: appendNumber(out, hour, 2, it.fillMode); break;
        case Element::Hour12: appendNumber(out, hour12, 2, it.fillMode); break;
        case Element::Minute: appendNumber(out, minute, 2, it.fillMode); break;
        case Element::Second: appendNumber(out, second, 2, it.fillMode); break;
        case Element::IsoWeek: appendNumber(out, d.weekNumber(), 2, it.fillMode); break;
        // Weeks are counted from 1 January whatever its weekday, so days 1 to 7 are week 1 and day
        // 8 starts week 2. The ISO week above starts on Mondays instead.
        case Element::YearWeek: appendNumber(out, (d.dayOfYear() - 1) / 7 + 1, 2, it.fillMode); break;
        // Months 1 to 3 give quarter 1, and month 4 gives (4 - 1) / 3 + 1 = 2.
        case Element::Quarter: appendNumber(out, (d.month() - 1) / 3 + 1, 1, true); break;
        case Element::Meridian: out += n.meridians[casing][hour < 12 ? 0 : 1]; break;
        case Element::MonthName: out += n.months[casing][form(it.fillMode)][static_cast<size_t>(d.month() - 1)]; break;
        case Element::MonthAbbrev: out += n.months[casing][NameTables::Abbreviated][static_cast<size_t>(d.month() - 1)]; break;
        case Element::DayName: out += n.days[casing][form(it.fillMode)][static_cast<size_t>(sundayBasedDay(d) - 1)]; break;
        case Element::DayAbbrev: out += n.days[casing][NameTables::Abbreviated][static_cast<size_t>(sundayBasedDay(d) - 1)]; break;
        case Element::FillMode: break;
        }
    }
}

// Returns shared ownership, so a format that a caller still holds survives the clearing of the
// cache. The key is the text as written, since "Month" and "MONTH" produce different output.
std::shared_ptr<const DateFormat> DateFormat::cached(std::string_view format)
{
    // The transparent hash lets find() take the string_view directly, so a hit builds no
    // std::string.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Formats are few (the texts written in the program's SQL); the bound only guards against a
    // statement that builds a new format per row.
    constexpr size_t kMaxFormats = 256;
    // One cache per thread means that no lock is needed.
    thread_local std::unordered_map<std::string, std::shared_ptr<const DateFormat>, Hash, std::equal_to<>> formats;
    if (const auto it = formats.find(format); it != formats.end()) return it->second;
    if (formats.size() >= kMaxFormats) formats.clear();
    auto compiled = std::make_shared<const DateFormat>(format);
    formats.emplace(std::string(format), compiled);
    return compiled;
}

QString formatOracleDate(double day, const QString& format)
{
    std::string out;
    DateFormat::cached(format.toStdString())->appendTo(out, day);
    return QString::fromStdString(out);
}

std::optional<double> parseOracleDate(const QString& text, const QString& format)
{
    // Parts that the format does not name keep these defaults: the current year and month, day 1
    // and midnight. "15:30" read with HH24:MI therefore falls on the first of this month.
    int year = QDate::currentDate().year(), month = QDate::currentDate().month(), dayOfMonth = 1;
    int hour = 0, minute = 0, second = 0;
    bool pm = false, twelveHour = false;
    int pos = 0;
    // Reads at most maxDigits digits, which is what lets "05032024" be split by DDMMYYYY into 5, 3
    // and 2024. Fewer digits are accepted, but with none at all the target keeps its value and the
    // read fails.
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
            // A format character outside the elements skips at most one separator in the text, and
            // it need not be the same one. With DD/MM/YYYY, "05-03-2024" and "05032024" both give
            // 5 March 2024.
            if (el.isEmpty() && pos < text.size() && !text[pos].isLetterOrNumber()) ++pos;
            continue;
        }
        i += el.size();
        bool ok = true;
        if (el == "YYYY" || el == "RRRR") ok = readNumber(4, year);
        else if (el == "YY" || el == "RR") {
            ok = readNumber(2, year);
            // Two-digit years are split at 50: 49 becomes 2049 and 50 becomes 1950.
            if (ok && year < 100) year += year < 50 ? 2000 : 1900;
        } else if (el == "MM") ok = readNumber(2, month);
        else if (el == "DD") ok = readNumber(2, dayOfMonth);
        else if (el == "HH24") ok = readNumber(2, hour);
        else if (el == "HH" || el == "HH12") { ok = readNumber(2, hour); twelveHour = true; }
        else if (el == "MI") ok = readNumber(2, minute);
        else if (el == "SS") ok = readNumber(2, second);
        else if (el == "AM" || el == "PM") {
            // The text decides between morning and afternoon, whichever of AM and PM the format
            // names. The hour is corrected only after the loop, because the marker may come before
            // or after it.
            pm = text.mid(pos, 2).compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
            pos += 2;
        } else if (el == "MON" || el == "MONTH") {
            ok = false;
            for (size_t m = 0; m < kMonths.size() && !ok; ++m) {
                const QString name = QString::fromUtf8(kMonths[m]);
                // MON takes the first three letters of the name and MONTH the full name, both
                // regardless of case.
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
    // Anything left over in the text, apart from spaces, makes the whole conversion fail.
    if (pos < text.size()) return std::nullopt;
    // On the twelve-hour clock 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
    if (twelveHour) hour = hour % 12 + (pm ? 12 : 0);
    const QDate date(year, month, dayOfMonth);
    const QTime time(hour, minute, second);
    // Range errors are caught here and not while reading, so month 13, 30 February and minute 75
    // all end as std::nullopt.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return dayNumberFromDateTime(QDateTime(date, time));
}

// Cuts a date down to the start of the unit named by the format, which is trimmed and compared
// without regard to case.
std::optional<double> truncOracleDate(double day, const QString& format)
{
    const QString f = format.trimmed().toUpper();
    const QDateTime dt = dateTimeFromDayNumber(day);
    const QDate d = dt.date();
    auto at = [](const QDate& date, const QTime& time = QTime(0, 0)) { return dayNumberFromDateTime(QDateTime(date, time)); };
    if (f == "DD" || f == "DDD" || f == "J") return at(d);
    if (f == "MM" || f == "MON" || f == "MONTH" || f == "RM") return at(QDate(d.year(), d.month(), 1));
    if (f == "YYYY" || f == "YYY" || f == "YY" || f == "Y" || f == "YEAR" || f == "RRRR" || f == "RR") return at(QDate(d.year(), 1, 1));
    // Goes back to Monday: a Wednesday is day 3, so 1 - 3 moves it by -2. The next line goes back
    // to Sunday, where a Wednesday is day 4 and moves by -3.
    if (f == "IW") return at(d.addDays(1 - d.dayOfWeek()));
    if (f == "D" || f == "DY" || f == "DAY") return at(d.addDays(1 - sundayBasedDay(d)));
    if (f == "HH" || f == "HH24" || f == "HH12") return at(d, QTime(dt.time().hour(), 0));
    if (f == "MI") return at(d, QTime(dt.time().hour(), dt.time().minute()));
    return std::nullopt;
}

// Keeps the time of day. Qt shortens a day that the new month lacks, so 31 January plus one month
// is the last day of February.
double addMonths(double day, int months)
{
    const QDateTime dt = dateTimeFromDayNumber(day);
    const QDate d = dt.date();
    QDate shifted = d.addMonths(months);
    // The last day of a month stays a last day: 28 February 2023 plus one month is 31 March, not
    // 28 March.
    if (d.day() == d.daysInMonth()) shifted = QDate(shifted.year(), shifted.month(), shifted.daysInMonth());
    return dayNumberFromDateTime(QDateTime(shifted, dt.time()));
}

// Moves only the date to the end of its month and keeps the time of day.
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
    // Equal days of the month, or two month ends, give a whole number and ignore the time: 28
    // February 2023 against 31 January 2023 is exactly 1.
    if (a.date().day() == b.date().day() || bothLast) return whole;
    const double dayA = a.date().day() + (later - std::floor(later));
    const double dayB = b.date().day() + (earlier - std::floor(earlier));
    // The rest counts as a part of a 31-day month, whatever the real lengths. From 25 February to
    // 10 March, both at midnight, it is 1 + (10 - 25) / 31, about 0.516. The result is negative
    // when the first date is the earlier one.
    return whole + (dayA - dayB) / 31.0;
}

} // namespace data::sqlite
KW_NS_END
