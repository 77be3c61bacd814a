#pragma once
// Parameters of a statement, by name (":NAME", or ":1" style). Names are found without regard to
// case; a name used several times in one statement is one parameter with one value.
#include "platform/data/FieldType.h"
#include "platform/data/Variant.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

KW_NS_BEGIN
namespace data {

class ParameterBinding;

enum class ParamDirection { Input, Output, InputOutput };

class Param {
public:
    explicit Param(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    FieldType type() const { return type_; }
    void setType(FieldType type) { type_ = type; }
    ParamDirection direction() const { return direction_; }
    void setDirection(ParamDirection direction) { direction_ = direction; }

    const Variant& value() const { return value_; }
    // A parameter with a type converts the value to it (DatabaseError when it cannot); one
    // without takes its type from the value.
    void setValue(const Variant& value);
    void setAsString(const QString& value) { set(FieldType::String, value); }
    void setAsFloat(double value) { set(FieldType::Float, value); }
    void setAsCurrency(double value) { set(FieldType::Currency, value); }
    void setAsInteger(int value) { set(FieldType::Integer, value); }
    void setAsBoolean(bool value) { set(FieldType::Boolean, value); }
    void setAsDate(const QDate& value) { set(FieldType::Date, value); }
    void setAsDateTime(const QDateTime& value) { set(FieldType::DateTime, value); }
    void setBlob(const QByteArray& value) { set(FieldType::Blob, value); }
    void clear() { value_ = Variant(); }

    bool isNull() const { return data::isNull(value_); }
    QString asString() const;
    double asFloat() const;
    int asInteger() const;
    QDateTime asDateTime() const;

private:
    void set(FieldType type, const Variant& value)
    {
        type_ = type;
        value_ = value;
    }
    QString name_;
    FieldType type_ = FieldType::Unknown;
    ParamDirection direction_ = ParamDirection::Input;
    Variant value_;
};

class Params {
public:
    int count() const { return static_cast<int>(items_.size()); }
    bool isEmpty() const { return items_.empty(); }
    Param& at(int i) { return *items_.at(static_cast<std::size_t>(i)); }
    const Param& at(int i) const { return *items_.at(static_cast<std::size_t>(i)); }
    Param& operator[](int i) { return at(i); }
    // Raises DatabaseError "Parameter 'NAME' not found" when there is none.
    Param& byName(const QString& name);
    const Param& byName(const QString& name) const;
    Param& operator[](const QString& name) { return byName(name); }
    Param* find(const QString& name);
    const Param* find(const QString& name) const;
    QStringList names() const;

    Param& add(const QString& name, FieldType type = FieldType::Unknown, ParamDirection direction = ParamDirection::Input);
    void clear() { items_.clear(); }
    // Rebuilds the list from a statement's text; a parameter whose name survives keeps its type
    // and value.
    void rebuildFrom(const QString& sql);
    // Copies values and types from another list, by position.
    void assignValues(const Params& other);

    // Binds every parameter the prepared statement holds, by name; unknown names bind NULL.
    void bind(ParameterBinding& binding) const;
    // Writes an out value back (a parameter not in the list is added).
    void assign(const std::string& name, const Variant& value);

private:
    std::vector<std::unique_ptr<Param>> items_;
};

// Parameter names of a statement, in order of first use, each once (compared without case).
// String literals, quoted names and comments are skipped; ":=" is no parameter.
QStringList parameterNames(const QString& sql);

} // namespace data
KW_NS_END
