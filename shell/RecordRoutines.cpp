// SQL text and record routines of unit U_KORVO.
#include "shell/U_KORVO.h"

#include "platform/data/Field.h"
#include "platform/data/FieldValue.h"
#include "platform/data/DataSource.h"  // Query.h needs the complete types of its QPointer members
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"

KW_NS_BEGIN

void SubstituiTextoSQL(data::Query& query, const QString& procura, const QString& substituto)
{
    QStringList lines = query.sql().lines();
    // Each line is searched by itself, so a search text that spans a line break is not found.
    for (QString& line : lines) line = SubstituiTexto(line, procura, substituto);
    query.sql().setLines(lines);
}

namespace {
bool fieldChanged(const data::Field& field, data::DataSetState state)
{
    // Blobs are judged by their modified flag, in any state, without comparing contents.
    if (data::isBlobType(field.dataType())) return field.blobModified();
    // A new record has no old values to compare with, so any field that is not null counts as a
    // change, even one filled by a default.
    if (state == data::DataSetState::Insert) return !field.isNull();
    if (state != data::DataSetState::Edit) return false;
    const data::Variant old = field.oldValue();
    // The old value is brought to storage text so that it compares with asString; an old null
    // equals empty text.
    const QString oldText = data::isNull(old) ? QString() : data::storageText(field.dataType(), data::toStorage(field.dataType(), old, field.fieldName()));
    return field.asString() != oldText;
}
} // namespace

bool RegistroAlterado(const data::DataSet* query)
{
    if (!query || !query->active()) return false;
    // A record being inserted into an empty set is still a current record, hence the test of the
    // state.
    if (query->isEmpty() && query->state() != data::DataSetState::Insert) return false;  // no current record
    for (int i = 0; i < query->fieldCount(); ++i)
        if (fieldChanged(*query->field(i), query->state())) return true;
    return false;
}

KW_NS_END
