#pragma once
// A dataset's client-side filter: "FIELD op value [AND FIELD op value ...]", op one of
// = <> < > <= >=, value a number, a 'quoted text' or NULL. Enough for the system's own filters.
#include "platform/data/FieldType.h"
#include "platform/data/Variant.h"

#include <QString>

#include <functional>
#include <vector>

KW_NS_BEGIN
namespace data {

class Filter {
public:
    struct Column {
        int column = -1;
        FieldType type = FieldType::Unknown;
    };
    using Resolver = std::function<Column(const QString& fieldName)>;

    // Raises DatabaseError on an expression it does not understand.
    void parse(const QString& expression);
    bool isEmpty() const { return terms_.empty(); }
    // Resolves the field names (after the dataset's fields are known).
    void resolve(const Resolver& resolver);
    // Whether a row matches, its stored values read by column.
    bool matches(const std::function<Variant(int column)>& storedValue) const;

private:
    enum class Op { Eq, Ne, Lt, Gt, Le, Ge };
    struct Term {
        QString field;
        Op op;
        Variant value;
        Column column;
    };
    std::vector<Term> terms_;
};

} // namespace data
KW_NS_END
