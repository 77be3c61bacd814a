/*
 * Holds statement parameters as typed values and connects them to SQL text and to a prepared
 * statement. parameterNames scans the text, rebuildFrom turns the names into a list, and bind
 * later looks up each named placeholder in that list, while assign takes values coming back.
 * Lookup is a linear search ignoring case. The Param objects are held by pointer, so a reference
 * from add or find survives later additions, but not clear, nor a rebuild that drops the name.
 */
#include "platform/data/Params.h"

#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FieldValue.h"


KW_NS_BEGIN
namespace data {

namespace {

bool isNameChar(QChar c)
{
    // Digits count as name characters, also in first place, which is what makes ":1" a parameter.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

FieldType typeOfVariant(const Variant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString: return FieldType::String;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt: return FieldType::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return FieldType::LargeInt;
    case QMetaType::Double:
    case QMetaType::Float: return FieldType::Float;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QDateTime: return FieldType::DateTime;
    case QMetaType::QTime: return FieldType::Time;
    case QMetaType::Bool: return FieldType::Boolean;
    case QMetaType::QByteArray: return FieldType::Blob;
    default: return FieldType::Unknown;
    }
}

} // namespace

// --- Param ------------------------------------------------------------------------------------

void Param::setValue(const Variant& value)
{
    // An empty Variant leaves the type Unknown, so the first real value still decides it; after
    // that the type sticks and later values are converted.
    if (type_ == FieldType::Unknown) {
        type_ = typeOfVariant(value);
        value_ = value;
        return;
    }
    // A typed parameter converts what it is given ("12,5" into a Float one); garbage is refused.
    value_ = fromStorage(type_, toStorage(type_, value, name_));
}

QString Param::asString() const
{
    if (isNull()) return {};
    if (value_.typeId() == QMetaType::QDateTime || value_.typeId() == QMetaType::QDate)
        return storageText(FieldType::DateTime, toStorage(FieldType::DateTime, value_, name_));
    if (value_.typeId() == QMetaType::Double) return storageText(FieldType::Float, value_);
    return value_.toString();
}

double Param::asFloat() const
{
    bool ok = false;
    const double d = variantToDouble(value_, &ok);
    return ok ? d : 0.0;
}

int Param::asInteger() const { return static_cast<int>(std::llround(asFloat())); }

QDateTime Param::asDateTime() const
{
    if (isNull()) return {};
    return fromStorage(FieldType::DateTime, toStorage(FieldType::DateTime, value_, name_)).toDateTime();
}

// --- Params -----------------------------------------------------------------------------------

Param* Params::find(const QString& name)
{
    for (auto& p : items_)
        if (p->name().compare(name, Qt::CaseInsensitive) == 0) return p.get();
    return nullptr;
}

const Param* Params::find(const QString& name) const { return const_cast<Params*>(this)->find(name); }

Param& Params::byName(const QString& name)
{
    if (Param* p = find(name)) return *p;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name).toStdString());
}

const Param& Params::byName(const QString& name) const { return const_cast<Params*>(this)->byName(name); }

QStringList Params::names() const
{
    QStringList out;
    for (const auto& p : items_) out << p->name();
    return out;
}

Param& Params::add(const QString& name, FieldType type, ParamDirection direction)
{
    items_.push_back(std::make_unique<Param>(name));
    items_.back()->setType(type);
    items_.back()->setDirection(direction);
    return *items_.back();
}

void Params::rebuildFrom(const QString& sql)
{
    // The old list is set aside so that objects can move across; a moved entry is left null, hence
    // the test of p in the search. Going from ":A :B" to ":B :C" keeps B with its type and value,
    // drops A and adds an untyped C.
    std::vector<std::unique_ptr<Param>> old = std::move(items_);
    items_.clear();
    for (const QString& name : parameterNames(sql)) {
        auto kept = std::find_if(old.begin(), old.end(), [&](const std::unique_ptr<Param>& p) {
            return p && p->name().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (kept != old.end()) items_.push_back(std::move(*kept));
        else items_.push_back(std::make_unique<Param>(name));
    }
}

void Params::assignValues(const Params& other)
{
    // Pairs by position and stops at the shorter list. The type goes first, so that setValue
    // converts to the copied type and not the previous one.
    for (int i = 0; i < count() && i < other.count(); ++i) {
        at(i).setType(other.at(i).type());
        at(i).setValue(other.at(i).value());
    }
}

void Params::bind(ParameterBinding& binding) const
{
    const int n = binding.count();
    // Placeholders count from 1, and one without a name is left unbound.
    for (int i = 1; i <= n; ++i) {
        const QString name = binding.name(i);
        if (name.isEmpty()) continue;
        const Param* p = find(name);
        binding.bind(i, p ? p->value() : Variant());
    }
}

void Params::assign(const std::string& name, const Variant& value)
{
    // The name may come with its colon, so ":TOTAL" and "TOTAL" reach the same parameter.
    const QString qname = QString::fromStdString(name).remove(0, name.starts_with(':') ? 1 : 0);
    Param* p = find(qname);
    if (!p) p = &add(qname);
    p->setValue(value);
}

// --- Parsing ----------------------------------------------------------------------------------

QStringList parameterNames(const QString& sql)
{
    QStringList names;
    const int n = static_cast<int>(sql.size());
    int i = 0;
    // Moves i past the next end mark, or to the end of the text when there is none, so an unclosed
    // literal or comment hides the rest.
    auto skipUntil = [&](const QString& end) {
        const int at = sql.indexOf(end, i);
        i = at < 0 ? n : at + static_cast<int>(end.size());
    };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'')) {
            ++i;
            skipUntil(QStringLiteral("'"));  // a doubled quote just starts the next literal
        } else if (c == QLatin1Char('"')) {
            ++i;
            skipUntil(QStringLiteral("\""));
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            skipUntil(QStringLiteral("\n"));
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            i += 2;
            skipUntil(QStringLiteral("*/"));
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameChar(sql.at(i + 1))
                   && (i == 0 || (!isNameChar(sql.at(i - 1)) && sql.at(i - 1) != QLatin1Char(':')))) {
            // The colon must not follow a name character or another colon, so "A:B" and "X::Y"
            // give no parameter, while "=:ID" gives ID.
            int end = i + 1;
            while (end < n && isNameChar(sql.at(end))) ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            if (!names.contains(name, Qt::CaseInsensitive)) names << name;
            i = end;
        } else {
            ++i;
        }
    }
    return names;
}

} // namespace data
KW_NS_END
