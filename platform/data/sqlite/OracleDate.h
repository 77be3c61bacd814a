#pragma once
// Oracle's date formats and date functions over day numbers (see Variant.h), with the Brazilian
// Portuguese names and Sunday as the first day of the week.
#include "platform/common/Namespace.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

KW_NS_BEGIN
namespace data::sqlite {

// A TO_CHAR date format read once: 'DD/MM/YYYY HH24:MI:SS', 'DDMMYYYY', 'MONTH', 'D', 'IW', "FM"
// and "quoted text". Formatting a date then walks the read elements; it allocates nothing but the
// output and reads no time zone (day numbers are civil dates and times).
class DateFormat {
public:
    explicit DateFormat(std::string_view format);
    ~DateFormat();
    DateFormat(const DateFormat&) = delete;
    DateFormat& operator=(const DateFormat&) = delete;

    // Appends the day number's text (UTF-8) in this format.
    void appendTo(std::string& out, double day) const;

    // The format read from a text, kept per text (per thread) for the next call.
    static std::shared_ptr<const DateFormat> cached(std::string_view format);

private:
    struct Item;
    std::vector<Item> items_;
};

// TO_CHAR(date, format) as a string (see DateFormat).
QString formatOracleDate(double day, const QString& format);
// TO_DATE(text, format); std::nullopt when the text does not fit the format.
std::optional<double> parseOracleDate(const QString& text, const QString& format);
// TRUNC(date, 'DD' | 'MM' | 'YYYY' | 'IW' | 'D' | 'HH24' | 'MI'); std::nullopt for an unknown format.
std::optional<double> truncOracleDate(double day, const QString& format);
double addMonths(double day, int months);
double lastDay(double day);
double monthsBetween(double later, double earlier);

} // namespace data::sqlite
KW_NS_END
