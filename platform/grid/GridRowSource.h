#pragma once
// What the grid reads: rows of named, typed fields, read by row number without moving anything,
// and a current row that the grid follows and moves. The grid keeps no copy of the values.
#include "platform/data/FieldType.h"
#include "platform/grid/GridColumn.h"
#include "platform/data/Variant.h"

#include <QObject>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

KW_NS_BEGIN
namespace grid {

class GridRowSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual int rowCount() const = 0;
    virtual int fieldCount() const = 0;
    virtual QString fieldName(int field) const = 0;
    virtual data::FieldType fieldType(int field) const = 0;
    // Natural value (QDateTime/QDate for dates, null variant for NULL).
    virtual data::Variant value(int row, int field) const = 0;
    // Identity of a row that stays the same while the row lives (rows may move on insert/delete).
    virtual const void* rowKey(int row) const = 0;

    // The current row (-1 when there is none); setting it moves the underlying cursor.
    virtual int currentRow() const = 0;
    virtual void setCurrentRow(int row) = 0;

    // Writes one value of a row at once (the row becomes current); false when the source refuses.
    virtual bool setValue(int row, int field, const data::Variant& value) { return false; }

    // The footer summaries a grid shows (field name and kind), told before the rows are read so
    // that a source can have them computed with its rows.
    virtual void wantSummaries(const std::vector<std::pair<QString, SummaryKind>>& summaries) { Q_UNUSED(summaries); }
    // A summary over all rows that the source has without reading them; nothing when it has none
    // (the grid then computes it over the rows).
    virtual std::optional<data::Variant> summary(int field, SummaryKind kind) const
    {
        Q_UNUSED(field);
        Q_UNUSED(kind);
        return std::nullopt;
    }

    // The column a grid shows for a field when its design lists no columns.
    virtual GridColumn fieldColumn(int field) const;

    // The field's own display pattern and edit mask, shown by a column without a pattern of its
    // own; formatsChanged() tells when they change.
    struct FieldFormat {
        QString displayFormat;
        QString editMask;
    };
    virtual FieldFormat fieldFormat(int field) const
    {
        Q_UNUSED(field);
        return {};
    }

    // Field number by name, without regard to case; -1 when there is none.
    int fieldIndex(const QString& name) const;

signals:
    // Rows came or went, or the fields changed: everything shown must be read again.
    void rowsReset();
    // Values of one row changed.
    void rowChanged(int row);
    // The current row moved (by code or by the grid).
    void currentRowChanged(int row);
    // A field's display pattern or edit mask changed: every row shows it anew.
    void formatsChanged();
};

} // namespace grid
KW_NS_END
