/*
 * Turns doubles into strings of decimal digits, works on those digits, and turns them back into
 * doubles or text. Decimal::of takes the shortest digits that read back as the same double, round
 * cuts or carries within them, and the result leaves through value or through the integer and
 * fraction digits. Parsing does not use Decimal: it rewrites the separators of the text and hands
 * it to strtod.
 */
#include "platform/data/sqlite/OracleNumber.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

KW_NS_BEGIN
namespace data::sqlite {

namespace {

// |x| = 0.digits * 10^point; digits has no leading zeros ("" for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    static Decimal of(double x)
    {
        Decimal d;
        if (x == 0 || !std::isfinite(x)) return d;
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
        std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
        if (s.front() == '-') { d.negative = true; s.remove_prefix(1); }
        const size_t e = s.find('e');
        for (char c : s.substr(0, e))
            if (std::isdigit(static_cast<unsigned char>(c))) d.digits += c;
        // The exponent counts from after the first digit and point from before it, hence the + 1:
        // 1.005 prints as 1.005e+00 and gives digits 1005 with point 1.
        d.point = std::atoi(std::string(s.substr(e + 1)).c_str()) + 1;
        d.trim();
        return d;
    }

    // Restores the type's rule after the digits change: no zeros at either end, and a single
    // unsigned form for zero. Dropping a leading zero moves the point, so 05 with point 1 becomes
    // 5 with point 0.
    void trim()
    {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        const size_t lead = digits.find_first_not_of('0');
        if (lead == std::string::npos) { digits.clear(); point = 0; negative = false; return; }
        digits.erase(0, lead);
        point -= static_cast<int>(lead);
    }

    void round(int places, DecimalMode mode)
    {
        // The number of digits that survive. For 1.005 to 2 places keep is 1 + 2 = 3, the 5 at
        // index 3 rounds up, and 100 becomes 101, that is 1.01.
        const int keep = point + places;
        if (keep >= static_cast<int>(digits.size())) return;
        const bool up = mode == DecimalMode::HalfAwayFromZero && keep >= 0 && digits[static_cast<size_t>(keep)] >= '5';
        // No digit survives, yet the value may round up to one unit of the last place: 0.006 to 2
        // places has point -2 and keep 0, and becomes digit 1 with point -1, or 0.01. With keep
        // below 0 the value is under a tenth of that unit and becomes zero.
        if (keep <= 0) {
            digits = up ? "1" : "";
            point = up ? point + 1 : 0;
            if (!up) negative = false;
            trim();
            return;
        }
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
            // Every kept digit was a 9: 9.99 to 1 place leaves 00, gets a 1 in front and point 2,
            // and so becomes 10.
            if (i < 0) { digits.insert(digits.begin(), '1'); ++point; }
            else ++digits[static_cast<size_t>(i)];
        }
        trim();
    }

    double value() const
    {
        if (digits.empty()) return 0;
        std::string s = std::string(negative ? "-0." : "0.") + digits + "e" + std::to_string(point);
        return std::strtod(s.c_str(), nullptr);
    }

    std::string integerDigits() const
    {
        if (point <= 0) return {};
        std::string s = digits.substr(0, std::min<size_t>(digits.size(), static_cast<size_t>(point)));
        s.append(static_cast<size_t>(point) - s.size(), '0');
        return s;
    }

    std::string fractionDigits(size_t count) const
    {
        std::string s;
        // A negative point stands for zeros after the mark: 0.05 has digits 5 and point -1, so
        // reading starts at index -1 and gives 05.
        for (int pos = point; s.size() < count; ++pos) {
            const int idx = pos;
            s += (idx >= 0 && idx < static_cast<int>(digits.size())) ? digits[static_cast<size_t>(idx)] : '0';
        }
        return s;
    }

    std::string fractionDigits() const
    {
        if (static_cast<int>(digits.size()) <= point) return {};
        return fractionDigits(digits.size() - static_cast<size_t>(point));
    }
};

std::string upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

double decimalRound(double x, int places, DecimalMode mode)
{
    Decimal d = Decimal::of(x);
    d.round(places, mode);
    return d.value();
}

std::string oracleNumberText(double x)
{
    const Decimal d = Decimal::of(x);
    if (d.digits.empty()) return "0";
    std::string out = d.negative ? "-" : "";
    out += d.integerDigits();
    const std::string frac = d.fractionDigits();
    if (!frac.empty()) out += "," + frac;
    return out;
}

bool isNumberFormat(std::string_view format)
{
    std::string f = upper(format);
    if (f.starts_with("FM")) f.erase(0, 2);
    bool digit = false;
    for (char c : f) {
        if (c == '9' || c == '0') digit = true;
        else if (std::string_view("DG.,$S").find(c) == std::string_view::npos) return false;
    }
    // A digit place is required, so D on its own is not a number format although it is the decimal
    // mark here.
    return digit;
}

std::string formatOracleNumber(double x, std::string_view format)
{
    std::string f = upper(format);
    const bool fm = f.starts_with("FM");
    if (fm) f.erase(0, 2);
    const size_t mark = f.find_first_of("D.");
    const std::string intFmt = f.substr(0, mark);
    const std::string fracFmt = mark == std::string::npos ? std::string() : f.substr(mark + 1);
    const auto isDigitPos = [](char c) { return c == '9' || c == '0'; };
    const size_t fracPlaces = static_cast<size_t>(std::count_if(fracFmt.begin(), fracFmt.end(), isDigitPos));

    Decimal d = Decimal::of(x);
    d.round(static_cast<int>(fracPlaces), DecimalMode::HalfAwayFromZero);
    std::string intDigits = d.integerDigits();
    const size_t intPlaces = static_cast<size_t>(std::count_if(intFmt.begin(), intFmt.end(), isDigitPos));
    // Overflow is judged after rounding: 999.6 under 999 becomes 1000, which needs four places,
    // and prints as ####.
    if (intDigits.size() > intPlaces) return std::string(f.size() + 1, '#');
    if (intDigits.empty() && fracPlaces == 0 && intPlaces > 0) intDigits = "0";

    const size_t firstZero = intFmt.find('0');
    std::string intPart(intFmt.size(), ' ');
    size_t remaining = intDigits.size();
    // Filled from the right so that the units meet the last place: under 999G990, 1234 puts down
    // 4, 3, 2, the group mark and 1, and the two places left stay blank.
    for (size_t i = intFmt.size(); i-- > 0;) {
        const char c = intFmt[i];
        const bool forced = firstZero != std::string::npos && i >= firstZero;
        if (isDigitPos(c)) {
            if (remaining > 0) intPart[i] = intDigits[--remaining];
            else if (forced) intPart[i] = '0';
        } else if (c == 'G' || c == ',') {
            const bool digitsLeft = remaining > 0 || (firstZero != std::string::npos && i > firstZero);
            if (digitsLeft) intPart[i] = c == 'G' ? '.' : ',';
        }
    }
    std::string frac = d.fractionDigits(fracPlaces);
    if (fm) {
        size_t keep = frac.size();
        size_t pos = fracFmt.size();
        // FM drops trailing zeros at 9 places and stops at the first 0 place: 1.5 keeps 5 under
        // FM90D09 but 50 under FM90D00.
        while (keep > 0 && pos-- > 0) {
            if (!isDigitPos(fracFmt[pos])) continue;
            if (fracFmt[pos] == '9' && frac[keep - 1] == '0') --keep;
            else break;
        }
        frac.resize(keep);
    }
    const size_t firstDigit = intPart.find_first_not_of(' ');
    const std::string lead = intPart.substr(0, firstDigit == std::string::npos ? intPart.size() : firstDigit);
    const std::string body = intPart.substr(lead.size());
    std::string out = fm ? std::string() : lead;
    // The sign follows the padding so that it touches the number: -5 under 999 gives two blanks,
    // then -5.
    if (d.negative) out += '-';
    else if (!fm) out += ' ';
    out += body;
    if (mark != std::string::npos) out += (f[mark] == 'D' ? "," : ".") + frac;
    return out;
}

std::optional<double> parseOracleNumber(std::string_view text)
{
    std::string s;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) s += c;
    // Once there is a comma, dots are group marks: 1.234,56 is read as 1234.56, but 1.234 alone
    // stays 1.234. A second comma stops strtod early, and the text is refused.
    if (s.find(',') != std::string::npos) {
        s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
        std::replace(s.begin(), s.end(), ',', '.');
    }
    if (s.empty() || s.find_first_of("xXpP") != std::string::npos) return std::nullopt; // no hexadecimal
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // strtod also accepts inf and nan and overflows to infinity, so the finite test is needed
    // besides the leftover test.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

} // namespace data::sqlite
KW_NS_END
