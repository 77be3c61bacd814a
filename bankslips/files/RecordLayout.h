#pragma once
#include "platform/common/Namespace.h"

#include "bankslips/Currency.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <array>
#include <span>

KW_NS_BEGIN
namespace boleto {

// A fixed-width record is described by a table of fields, positions counted from 1. The same engine
// writes remittance records and reads return records; each row names how the field is written or
// read and where its value comes from or goes to.

// A value handed to or taken from a field. Dates: an invalid QDateTime is the zero date
// (30/12/1899 at midnight), as in the title model.
struct FieldValue {
    QString text;
    Currency amount;
    QDateTime when;
    qint64 number = 0;

    static FieldValue ofText(const QString& t) { FieldValue v; v.text = t; return v; }
    static FieldValue ofAmount(Currency a) { FieldValue v; v.amount = a; return v; }
    static FieldValue ofDate(const QDateTime& d) { FieldValue v; v.when = d; return v; }
    static FieldValue ofNumber(qint64 n) { FieldValue v; v.number = n; v.text = QString::number(n); return v; }
};

enum class OutKind {
    Alpha,          // A n: cleaned, upper-cased, left-aligned, blank fill, first n kept
    Numeric,        // N n: cleaned, right-aligned, "0" fill, last n kept
    AlphaZeroFill,  // cleaned as A, left-aligned, "0" fill (postal code)
    AlphaRight,     // cleaned as A, right-aligned, blank fill (state code)
    Blanks,
    Zeros,
    Literal,        // the table's own text, unchanged; its length is the width
    Exact,          // a code or block composed by the source, exactly width characters
    Amount,         // whole cents, n digits, zeros in front; refused when it does not fit
    DateDDMMYY,
    DateDDMMYYYY,
    DateDDMMYYOrZeros,    // zeros for the zero date
    DateDDMMYYYYOrZeros,
    TimeHHMMSS,
    Sequence,       // the record's sequence number as N n
};

template <class Src>
struct OutField {
    int first;
    int width;
    OutKind kind;
    FieldValue (*source)(const Src&) = nullptr;
    const char* literal = nullptr;
};

enum class InKind {
    Text,            // copied unchanged, blanks included
    TextTrimmed,
    Integer,         // digits only
    IntegerTrimmed,  // digits only after trimming
    IntegerOrBlank,  // digits only after trimming, or all blanks (empty text)
    Amount,          // digits only, cents
    AmountTrimmed,
    DateDDMMYY,      // yy > 69 is 19yy, otherwise 20yy
    DateDDMMYYYY,
};

template <class Dst>
struct InField {
    int first;
    int width;
    InKind kind;
    void (*store)(Dst&, const FieldValue&);
};

// Where a record being read comes from, for the messages about it.
struct RecordLine {
    const QString& text;
    int number;              // 1-based line number in the file
    const QString& fileName;
};

// Joins pieces of a table (the blocks that several layouts share) into one table.
template <class Field, std::size_t... N>
constexpr std::array<Field, (N + ...)> joinFields(const std::array<Field, N>&... parts) {
    std::array<Field, (N + ...)> out{};
    std::size_t at = 0;
    ((std::ranges::copy(parts, out.begin() + at), at += N), ...);
    return out;
}

// Field-level engine (one field at a time); the table loops below call them.
QString renderField(OutKind kind, int first, int width, const FieldValue& value, const char* literal,
                    qint64 sequence);
FieldValue parseField(InKind kind, int first, int width, const RecordLine& line);
void checkRecordWidth(const RecordLine& line, int width);
[[noreturn]] void throwLayoutFault(int first, int expectedFirst);

// Writes one record: the fields must cover positions 1 to recordWidth without gap or overlap.
template <class Src>
QString writeRecord(std::span<const OutField<Src>> layout, int recordWidth, const Src& source,
                    qint64 sequence = 0) {
    QString record;
    record.reserve(recordWidth);
    for (const OutField<Src>& f : layout) {
        if (f.first != record.size() + 1) throwLayoutFault(f.first, int(record.size()) + 1);
        const FieldValue value = f.source ? f.source(source) : FieldValue{};
        record += renderField(f.kind, f.first, f.width, value, f.literal, sequence);
    }
    if (record.size() != recordWidth) throwLayoutFault(recordWidth + 1, int(record.size()) + 1);
    return record;
}

// Reads one record of exactly recordWidth characters into target, field by field in table order.
template <class Dst>
void readRecord(std::span<const InField<Dst>> layout, int recordWidth, const RecordLine& line, Dst& target) {
    checkRecordWidth(line, recordWidth);
    for (const InField<Dst>& f : layout) f.store(target, parseField(f.kind, f.first, f.width, line));
}

}  // namespace boleto
KW_NS_END
