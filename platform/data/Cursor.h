#pragma once
// The rows of one open statement, read forward as a dataset needs them. A database engine's
// driver implements it; the dataset layer sees no engine type.
#include "platform/data/FieldType.h"
#include "platform/data/RawValue.h"

#include <QString>

#include <vector>

KW_NS_BEGIN
namespace data {

// A total over every row of a result: Count counts the values that are not null (of every row
// when the column is empty).
enum class Aggregate { Count, Sum, Min, Max, Average };

struct TotalRequest {
    QString column;
    Aggregate kind = Aggregate::Count;
    bool operator==(const TotalRequest&) const = default;
};

class Cursor {
public:
    virtual ~Cursor() = default;

    // The statement's own columns (the totals are not among them).
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    // Field type and size the database declares for a column; Unknown for an expression.
    virtual FieldType declaredType(int column, int* size) const = 0;

    // Moves to the next row; false past the last one. Raises DatabaseError.
    virtual bool next() = 0;
    // A value of the current row, valid until the next move.
    virtual RawValue value(int column) const = 0;

    // The totals asked for when the cursor was opened, computed by the engine with the rows (a
    // window over the whole result); read on any row. A total whose column the statement does
    // not have is not computed: hasTotal is false for it.
    virtual bool hasTotal(int index) const = 0;
    virtual RawValue total(int index) const = 0;
};

} // namespace data
KW_NS_END
