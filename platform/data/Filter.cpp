/*
 * Tests the stored values of a row against a filter text made of comparisons joined by AND.
 * parse() splits the text into terms, resolve() ties each term to a column and brings its literal
 * into that column's storage form, and matches() compares. They must run in this order, since a
 * newly parsed term has no column yet. A row passes when every term holds, so an empty filter
 * accepts every row.
 */
#include "platform/data/Filter.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/FieldValue.h"

#include <QRegularExpression>

KW_NS_BEGIN
namespace data {

namespace {

// Compares two stored values of a field type: <0, 0, >0. Null sorts first.
int compareStored(const Variant& a, const Variant& b, FieldType type)
{
    const bool an = isNull(a), bn = isNull(b);
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    // Compared as numbers, so 9 comes before 10; as text it would come after.
    if (isNumericType(type) || isDateType(type) || type == FieldType::Boolean) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Case-sensitive and by character code, not by locale: "B" sorts before "a".
    return QString::compare(a.toString(), b.toString());
}

} // namespace

void Filter::parse(const QString& expression)
{
    terms_.clear();
    // Matches one term at the start of the text together with the AND behind it. From "A = 1 AND B
    // = 2" the first round takes "A = 1 AND" and leaves "B = 2". OR and parentheses do not match
    // and raise the error below.
    static const QRegularExpression termPattern(
        QStringLiteral(R"(^\s*([A-Za-z_][\w$#]*)\s*(<>|<=|>=|=|<|>)\s*('(?:[^']|'')*'|[-+]?\d+(?:[.,]\d+)?|NULL)\s*(?:AND\b|$))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString rest = expression.trimmed();
    while (!rest.isEmpty()) {
        const auto m = termPattern.match(rest);
        if (!m.hasMatch())
            throw DatabaseError(QStringLiteral("Filter expression not supported: %1").arg(expression).toStdString());
        static const QHash<QString, Op> ops{{"=", Op::Eq}, {"<>", Op::Ne}, {"<", Op::Lt},
                                             {">", Op::Gt}, {"<=", Op::Le}, {">=", Op::Ge}};
        Term t{m.captured(1), ops.value(m.captured(2)), {}, {}};
        const QString literal = m.captured(3);
        // The literal 'a''b' becomes a'b, and 1,5 is read as 1.5. NULL leaves the value null.
        if (literal.startsWith(QLatin1Char('\''))) t.value = literal.mid(1, literal.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        else if (literal.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0) t.value = QString(literal).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        terms_.push_back(std::move(t));
        rest = rest.mid(m.capturedLength()).trimmed();
    }
}

void Filter::resolve(const Resolver& resolver)
{
    for (Term& t : terms_) {
        t.column = resolver(t.field);
        // A number compared with a String field turns into text here, 10 into "10". The literal ''
        // becomes null, so "= ''" finds null values. A literal that does not fit the type raises
        // DatabaseError.
        if (!isNull(t.value)) t.value = toStorage(t.column.type, t.value, t.field);
    }
}

bool Filter::matches(const std::function<Variant(int column)>& storedValue) const
{
    for (const Term& t : terms_) {
        const Variant v = storedValue(t.column.column);
        if (isNull(t.value) || isNull(v)) {
            // Comparisons with NULL only hold for "= NULL" on a null value and "<> NULL" on a value.
            const bool bothNull = isNull(t.value) && isNull(v);
            // Unlike in SQL, "A <> 5" holds for a null A. The ordering operators fail whenever
            // either side is null.
            if (t.op == Op::Eq ? !bothNull : (t.op == Op::Ne ? bothNull : true)) return false;
            continue;
        }
        // The stored value is the left side, so a negative result means it is less than the
        // literal.
        const int c = compareStored(v, t.value, t.column.type);
        bool ok = false;
        switch (t.op) {
        case Op::Eq: ok = c == 0; break;
        case Op::Ne: ok = c != 0; break;
        case Op::Lt: ok = c < 0; break;
        case Op::Gt: ok = c > 0; break;
        case Op::Le: ok = c <= 0; break;
        case Op::Ge: ok = c >= 0; break;
        }
        if (!ok) return false;
    }
    return true;
}

} // namespace data
KW_NS_END
