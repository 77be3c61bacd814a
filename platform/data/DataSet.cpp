/*
 * Keeps the rows of an open result in memory and moves, edits, filters and caches changes over
 * them. Records live in storage_; order_ points at them in sequence, rows deleted under cached
 * updates included, and visible_ points at those that can be shown, which is what current_
 * indexes. Rows arrive in packets when ensureRow is asked for one not yet read. An edit works on
 * buffer_ and reaches the record only in post, which writes through applyNow or, with cached
 * updates, marks the record for applyUpdates. Moving, filtering and refreshing first settle a
 * pending edit through checkBrowseMode, and attached sources are told of each change.
 */
#include "platform/data/DataSet.h"

#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FieldValue.h"

#include <algorithm>
#include <limits>

KW_NS_BEGIN
namespace data {

namespace {

[[noreturn]] void fail(const QString& message) { throw DatabaseError(message.toStdString()); }

// Equality for locate and lookup. Null matches only null; two numbers compare as doubles, so Int 5
// matches Double 5.0; anything else compares as text, case included.
bool sameStored(const Variant& a, const Variant& b)
{
    const bool an = isNull(a), bn = isNull(b);
    if (an || bn) return an == bn;
    const int ta = a.typeId(), tb = b.typeId();
    const bool numeric = [](int t) {
        return t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Bool;
    }(ta) && (tb == QMetaType::Double || tb == QMetaType::Int || tb == QMetaType::LongLong || tb == QMetaType::Bool);
    if (numeric) return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

// Names are trimmed, so "A; B" gives "A" and "B".
QStringList splitNames(const QString& names)
{
    QStringList out;
    for (const QString& n : names.split(QLatin1Char(';'))) out << n.trimmed();
    return out;
}

} // namespace

DataSet::DataSet(QObject* parent) : QObject(parent) {}

DataSet::~DataSet()
{
    // The loop walks sources_ itself, not a copy, so dataSetDestroyed must not call detach, which
    // would change the list during the walk.
    for (DataSource* s : sources_) s->dataSetDestroyed();
}

// --- Open and close ---------------------------------------------------------------------------

void DataSet::open()
{
    if (active()) return;
    runEvent(BeforeOpen);
    try {
        // A failure while opening leaves the dataset inactive with no rows, since the state
        // changes only after this succeeds; AfterOpen does not run.
        openCursor();
    } catch (...) {
        closeCursor();
        dropRows();
        throw;
    }
    setState(DataSetState::Browse);
    notifyDataSetChanged();
    runEvent(AfterOpen);
    // An empty result has no current row to announce, so AfterScroll is skipped.
    if (!isEmpty()) runEvent(AfterScroll);
}

// An edit still open is dropped with buffer_, not posted; a caller that wants it saved posts
// before closing.
void DataSet::close()
{
    if (!active()) return;
    runEvent(BeforeClose);
    closeCursor();
    dropRows();
    buffer_.clear();
    inserted_ = nullptr;
    modified_ = false;
    current_ = -1;
    bof_ = eof_ = true;
    setState(DataSetState::Inactive);
    notifyDataSetChanged();
    runEvent(AfterClose);
}

// Runs the statement again without the open and close events. The position is kept by row number,
// not by key: from index 7, a result that now has 5 rows ends on index 4.
void DataSet::refresh()
{
    checkActive();
    checkBrowseMode();
    const int keep = current_;
    closeCursor();
    dropRows();
    openCursor();
    ensureRow(keep);
    moveTo(std::min(keep, static_cast<int>(visible_.size()) - 1));
    bof_ = eof_ = isEmpty();
    notifyDataSetChanged();
}

// order_ and visible_ point into storage_, so all three must be emptied together; bookmarks taken
// earlier are void from here on. A knownRows_ of -1 means the total is not known.
void DataSet::dropRows()
{
    storage_.clear();
    order_.clear();
    visible_.clear();
    rowStore_.clear();
    moreRows_ = false;
    fetched_ = 0;
    knownRows_ = -1;
    totals_.clear();
    changedSinceOpen_ = false;
}

// First step of rebuilding the fields: beginFields sets the old ones aside, defineField runs once
// per column of the result in column order, and endFields closes the list.
void DataSet::beginFields()
{
    previousFields_ = std::move(fields_);
    fields_.clear();
    columnCount_ = 0;
}

Field* DataSet::defineField(const QString& name, FieldType type, int size)
{
    // A field that survives a reopen keeps its object and settings (controls hold it).
    auto it = std::find_if(previousFields_.begin(), previousFields_.end(), [&](const std::unique_ptr<Field>& f) {
        // An entry already taken over is null in previousFields_, so a second column with the same
        // name gets a Field of its own.
        return f && !f->calculated() && f->fieldName().compare(name, Qt::CaseInsensitive) == 0;
    });
    std::unique_ptr<Field> field;
    if (it != previousFields_.end()) {
        field = std::move(*it);
        field->redefine(type, size, columnCount_);
    } else {
        field = std::make_unique<Field>(this, name, type, size, columnCount_);
    }
    ++columnCount_;
    field->setIndex(fieldCount());
    fields_.push_back(std::move(field));
    return fields_.back().get();
}

void DataSet::endFields()
{
    // Calculated fields go after the result's columns: with 4 columns read, the first calculated
    // one gets column 4. Old fields that are neither calculated nor defined again are destroyed by
    // the clear below, and pointers to them die with them.
    for (auto& f : previousFields_) {
        if (f && f->calculated()) {
            f->redefine(f->dataType(), f->size(), columnCount_++);
            f->setIndex(fieldCount());
            fields_.push_back(std::move(f));
        }
    }
    previousFields_.clear();
    // Packed rows are decoded by column number through this table, so it must be filled after the
    // calculated fields have their final columns.
    columnTypes_.assign(static_cast<std::size_t>(columnCount_), FieldType::Unknown);
    for (const auto& f : fields_) columnTypes_[static_cast<std::size_t>(f->column())] = f->dataType();
}

void DataSet::resolveFilter(Filter& filter) const
{
    filter.resolve([this](const QString& name) {
        const Field* f = fieldByName(name);
        return Filter::Column{f->column(), f->dataType()};
    });
}

// Allowed only while closed, because each record is sized by columnCount_ when it is loaded. The
// column given here is provisional: endFields assigns the final one at the next open.
Field* DataSet::addCalculatedField(const QString& name, FieldType type, int size)
{
    if (active()) fail(QStringLiteral("Cannot perform this operation on an open dataset"));
    auto field = std::make_unique<Field>(this, name, type, size, columnCount_++);
    field->setCalculated(true);
    field->setIndex(fieldCount());
    fields_.push_back(std::move(field));
    return fields_.back().get();
}

// Adds a row of nulls for the caller to fill. It goes into order_ only; it shows after
// rebuildVisible or takeFetchedRows has passed over it.
Record& DataSet::addRow()
{
    storage_.emplace_back();
    Record& r = storage_.back();
    r.values.resize(static_cast<std::size_t>(columnCount_));
    order_.push_back(&r);
    return r;
}

void DataSet::addRow(std::vector<Variant>&& values)
{
    Record& r = storage_.emplace_back();
    r.values = std::move(values);
    // A row given with too few values is filled up with nulls, which leaves room for the
    // calculated columns.
    if (r.values.size() != static_cast<std::size_t>(columnCount_)) r.values.resize(static_cast<std::size_t>(columnCount_));
    order_.push_back(&r);
}

// Keeps the row in its packed form and decodes values on demand; only an edit, a calculation or a
// kept original unpacks it. Only this overload counts in fetched_, which recordCount relies on.
void DataSet::addRow(PackedRow packed)
{
    Record& r = storage_.emplace_back();
    r.packed = packed;
    order_.push_back(&r);
    ++fetched_;
}

// Rows read after the dataset opened: calculated, and shown when they pass the filter.
void DataSet::takeFetchedRows(std::size_t from)
{
    for (std::size_t i = from; i < order_.size(); ++i) {
        Record* r = order_[i];
        // Calculation comes before the filter, since the filter may name a calculated column.
        // Without a handler the row stays packed.
        if (hasCalculatedFields() && OnCalcFields) {
            unpack(*r);
            calculate(*r);
        }
        if (passesFilter(*r)) visible_.push_back(r);
    }
}

// Makes sure the visible row at index is loaded and says whether it exists; a negative index gives
// false. It is const for its readers although it loads rows. The loop is needed because a whole
// packet may fail the filter and add nothing to visible_.
bool DataSet::ensureRow(int index) const
{
    auto* self = const_cast<DataSet*>(this);
    while (index >= static_cast<int>(visible_.size()) && moreRows_) {
        const std::size_t before = order_.size();
        // Read on a little past the row asked for, so that scrolling does not step row by row.
        const int wanted = std::max(index + 1 - static_cast<int>(visible_.size()), kFetchPacket);
        try {
            self->moreRows_ = self->fetchRows(wanted);
        } catch (...) {
            // The source failed midway: what it gave stays, nothing more is read.
            self->moreRows_ = false;
            self->takeFetchedRows(before);
            throw;
        }
        self->takeFetchedRows(before);
    }
    return index >= 0 && index < static_cast<int>(visible_.size());
}

// One below the largest int, because ensureRow adds 1 to the index and would overflow.
void DataSet::fetchAll() const { ensureRow(std::numeric_limits<int>::max() - 1); }

// Default for a dataset that loads all its rows at opening: there is never more to read.
bool DataSet::fetchRows(int) { return false; }

int DataSet::recordCount() const
{
    if (moreRows_) {
        // Answers without reading the rest: with 1000 known rows, 100 fetched and one inserted,
        // 101 visible + (1000 - 100) gives 1001. A filter makes this impossible, since rows not
        // yet read may fail it, so everything is fetched.
        if (knownRows_ >= 0 && !filterActive()) return static_cast<int>(visible_.size()) + (knownRows_ - fetched_);
        fetchAll();
    }
    return static_cast<int>(visible_.size());
}

// May read from the source: one visible row is enough to answer, but with a filter the search can
// run to the end.
bool DataSet::isEmpty() const { return !ensureRow(0); }

const Record* DataSet::recordAt(int row) const
{
    return ensureRow(row) ? visible_[static_cast<std::size_t>(row)] : nullptr;
}

Variant DataSet::storedAt(const Record& record, int column) const
{
    // A packed row is decoded anew at each call by the column's type; an unpacked one answers from
    // values.
    if (!record.unpacked()) return storedFromRaw(record.packed.raw(column), columnTypes_[static_cast<std::size_t>(column)]);
    return column < static_cast<int>(record.values.size()) ? record.values[static_cast<std::size_t>(column)] : Variant();
}

std::vector<Variant> DataSet::unpacked(const Record& record) const
{
    if (record.unpacked()) return record.values;
    std::vector<Variant> values(static_cast<std::size_t>(columnCount_));
    // Columns past the packed ones, such as the calculated, stay null.
    for (int c = 0; c < record.packed.columnCount() && c < columnCount_; ++c) values[static_cast<std::size_t>(c)] = storedAt(record, c);
    return values;
}

void DataSet::unpack(Record& record)
{
    if (record.unpacked()) return;
    record.values = unpacked(record);
}

// The value as last read from or written to the database: the kept original when the row has
// cached changes, else the current one.
Variant DataSet::databaseValue(const Record& record, int column) const
{
    return record.original ? record.original->at(static_cast<std::size_t>(column)) : storedAt(record, column);
}

// Must run before the record's values change, as it copies them; applying and cancelling cached
// updates depend on that copy.
void DataSet::keepOriginal(Record& record)
{
    unpack(record);
    record.original = std::make_unique<std::vector<Variant>>(record.values);
}

// Field and columnTypes_ must change together, since packed rows are decoded by the table and
// shown by the field. Rows already unpacked keep the values decoded under the earlier type.
void DataSet::setTypeOfColumn(Field& field, FieldType type)
{
    field.redefine(type, field.size(), field.column());
    columnTypes_[static_cast<std::size_t>(field.column())] = type;
}

void DataSet::setKnownRowCount(int rows) { knownRows_ = rows; }

void DataSet::setTotals(std::vector<std::optional<RawValue>> totals)
{
    totals_.clear();
    for (std::size_t i = 0; i < totals.size() && i < wantedTotals_.size(); ++i) {
        // The list is matched to wantedTotals_ by position, so a total that was not computed still
        // takes an empty place.
        if (!totals[i]) {
            totals_.emplace_back();
            continue;
        }
        const TotalRequest& t = wantedTotals_[i];
        const RawValue& raw = *totals[i];
        switch (t.kind) {
        case Aggregate::Count: totals_.emplace_back(Variant(static_cast<int>(storedFromRaw(raw, FieldType::Integer).toInt()))); break;
        case Aggregate::Sum: totals_.emplace_back(Variant(storedFromRaw(raw, FieldType::Float).toDouble())); break;
        case Aggregate::Average: totals_.emplace_back(storedFromRaw(raw, FieldType::Float)); break;
        default: {
            // Minimum and maximum take the type of their column, so that they read like the
            // field's own values.
            const Field* f = findField(t.column);
            const FieldType type = f ? f->dataType() : FieldType::Float;
            totals_.emplace_back(fromStorage(type, storedFromRaw(raw, type)));
        }
        }
    }
}

void DataSet::setWantedTotals(std::vector<TotalRequest> totals) { wantedTotals_ = std::move(totals); }

// Gives a total only while it still describes the rows shown: any post or delete since opening, an
// edit in progress or an active filter rules it out. Nothing returned means the caller has to find
// the total another way.
std::optional<Variant> DataSet::total(const TotalRequest& request) const
{
    if (!active() || changedSinceOpen_ || isEditing() || filterActive()) return std::nullopt;
    for (std::size_t i = 0; i < wantedTotals_.size() && i < totals_.size(); ++i)
        if (totals_[i] && wantedTotals_[i].kind == request.kind && wantedTotals_[i].column.compare(request.column, Qt::CaseInsensitive) == 0)
            return totals_[i];
    return std::nullopt;
}

bool DataSet::filterActive() const { return filtered_ && !filter_.isEmpty(); }

// Last step of loading. The filter is parsed and resolved again because column numbers and types
// may have changed since the last open, and it must be ready before rebuildVisible. Ends on the
// first row, or at -1 when there is none.
void DataSet::finishRows()
{
    filter_ = Filter();
    if (!filterText_.isEmpty()) {
        filter_.parse(filterText_);
        resolveFilter(filter_);
    }
    if (hasCalculatedFields() && OnCalcFields)
        for (Record* r : order_) {
            unpack(*r);
            calculate(*r);
        }
    rebuildVisible();
    current_ = isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = isEmpty();
}

// --- Fields -----------------------------------------------------------------------------------

Field* DataSet::findField(const QString& name) const
{
    for (const auto& f : fields_)
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

// Like findField, but an unknown name raises an error instead of giving null, so the result can be
// used unchecked.
Field* DataSet::fieldByName(const QString& name) const
{
    if (Field* f = findField(name)) return f;
    fail(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (const auto& f : fields_) names << f->fieldName();
    return names;
}

const Record* DataSet::currentRecord() const { return recordAt(current_); }

// Picks where the current values come from: the row under calculation first, then the edit buffer,
// then the stored record. This is how an OnCalcFields handler reads the row being calculated even
// when it is not the current one.
Variant DataSet::currentStored(int column) const
{
    const std::vector<Variant>* values = nullptr;
    if (state_ == DataSetState::CalcFields && calcTarget_) values = calcTarget_;
    else if (isEditing()) values = &buffer_;
    if (values) return column >= 0 && column < static_cast<int>(values->size()) ? (*values)[static_cast<std::size_t>(column)] : Variant();
    const Record* r = currentRecord();
    return r ? storedAt(*r, column) : Variant();
}

Variant DataSet::valueAt(int row, const Field& field) const
{
    // The current row goes through currentStored so that a grid shows what is being typed, not the
    // record before the edit.
    if (row == recNo() - 1) return fromStorage(field.dataType(), currentStored(field.column()));
    const Record* record = recordAt(row);
    return record ? fromStorage(field.dataType(), storedAt(*record, field.column())) : Variant();
}

// The single way into a row's values. Inside OnCalcFields only calculated fields can be written;
// outside it only the others, and only in edit or insert.
void DataSet::setFieldValue(Field& field, const Variant& stored)
{
    const auto col = static_cast<std::size_t>(field.column());
    if (state_ == DataSetState::CalcFields) {
        if (!field.calculated()) fail(QStringLiteral("Field '%1' cannot be modified").arg(field.fieldName()));
        (*calcTarget_)[col] = stored;
        return;
    }
    if (!isEditing()) fail(QStringLiteral("Dataset not in edit or insert mode"));
    if (field.readOnly() || field.calculated()) fail(QStringLiteral("Field '%1' cannot be modified").arg(field.fieldName()));
    buffer_[col] = stored;
    // Marks the edit as worth saving: checkBrowseMode posts a modified row and cancels an
    // untouched one.
    modified_ = true;
    if (autoCalcFields_ && hasCalculatedFields() && OnCalcFields) calculate(buffer_);
    notifyRecord(&field);
}

bool DataSet::hasCalculatedFields() const
{
    return std::any_of(fields_.begin(), fields_.end(), [](const std::unique_ptr<Field>& f) { return f->calculated(); });
}

void DataSet::calculate(Record& record)
{
    unpack(record);
    calculate(record.values);
}

// Runs OnCalcFields with values as the row it reads and writes. The state is set directly, not by
// setState, so the sources see no change for each row calculated. State and target are put back on
// failure too, otherwise the dataset would stay in CalcFields.
void DataSet::calculate(std::vector<Variant>& values)
{
    const DataSetState saved = state_;
    std::vector<Variant>* savedTarget = calcTarget_;
    state_ = DataSetState::CalcFields;
    calcTarget_ = &values;
    try {
        OnCalcFields(*this);
    } catch (...) {
        state_ = saved;
        calcTarget_ = savedTarget;
        throw;
    }
    state_ = saved;
    calcTarget_ = savedTarget;
}

// --- Navigation -------------------------------------------------------------------------------

void DataSet::checkActive() const
{
    if (!active()) fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void DataSet::checkNotEmpty() const
{
    if (isEmpty()) fail(QStringLiteral("Cannot perform this operation on an empty dataset"));
}

// Counts from 1; 0 means no current row.
int DataSet::recNo() const { return currentRecord() ? current_ + 1 : 0; }

void DataSet::moveTo(int index)
{
    ensureRow(index);
    current_ = visible_.empty() ? -1 : std::clamp(index, 0, static_cast<int>(visible_.size()) - 1);
}

// Moves to a row with the scroll events; a pending edit is posted (or cancelled) first. Staying
// on the same row runs no events unless `always` (first and last always scroll).
void DataSet::scrollTo(int index, bool always)
{
    checkActive();
    // Posting may hide or drop rows, so the target is clamped only after it.
    checkBrowseMode();
    ensureRow(index);
    const int target = visible_.empty() ? -1 : std::clamp(index, 0, static_cast<int>(visible_.size()) - 1);
    if (target == current_ && !always) return;
    runEvent(BeforeScroll);
    current_ = target;
    notifyRecord(nullptr);
    runEvent(AfterScroll);
}

void DataSet::first()
{
    scrollTo(0, true);
    bof_ = true;
    eof_ = isEmpty();
}

void DataSet::last()
{
    // The last row is known only when all have been read.
    fetchAll();
    scrollTo(recordCount() - 1, true);
    eof_ = true;
    bof_ = isEmpty();
}

void DataSet::next()
{
    checkActive();
    // Only a step past the last row sets eof: arriving on it does not, so a loop that tests eof
    // still handles it. The pending edit is settled even though the position stays.
    if (!ensureRow(current_ + 1)) {
        checkBrowseMode();
        eof_ = true;
        return;
    }
    scrollTo(current_ + 1);
    bof_ = eof_ = false;
}

void DataSet::prior()
{
    checkActive();
    if (current_ <= 0) {
        checkBrowseMode();
        bof_ = true;
        return;
    }
    scrollTo(current_ - 1);
    bof_ = eof_ = false;
}

int DataSet::moveBy(int distance)
{
    checkActive();
    const int from = current_;
    ensureRow(current_ + distance);
    const int rows = static_cast<int>(visible_.size());
    const int target = std::clamp(current_ + distance, 0, std::max(0, rows - 1));
    scrollTo(target);
    // The ends are reported only when the move was cut short. With 10 rows and from at 8, a
    // distance of 5 stops at 9 and sets eof, as 13 > 9, and returns 1; a distance of 1 also stops
    // at 9 but leaves eof false.
    bof_ = distance < 0 && target == 0 && from + distance < 0;
    eof_ = distance > 0 && target == rows - 1 && from + distance > target;
    if (isEmpty()) bof_ = eof_ = true;
    return current_ - from;
}

// Takes a number from 1; one out of range goes to the nearest row, so 0 lands on the first.
void DataSet::setRecNo(int recNo)
{
    scrollTo(recNo - 1);
    bof_ = eof_ = isEmpty();
}

// The bookmark is the record's address. It survives inserts, deletes and filters elsewhere, but
// not a refresh or close, which empties the storage.
DataSet::Bookmark DataSet::bookmark() const { return currentRecord(); }

int DataSet::indexOf(const Record* record) const
{
    const auto it = std::find(visible_.begin(), visible_.end(), record);
    return it == visible_.end() ? -1 : static_cast<int>(it - visible_.begin());
}

bool DataSet::bookmarkValid(Bookmark bookmark) const
{
    // The address is only compared, not read through. A row hidden by the filter or deleted is not
    // valid here.
    return bookmark && indexOf(static_cast<const Record*>(bookmark)) >= 0;
}

void DataSet::gotoBookmark(Bookmark bookmark)
{
    checkActive();
    const int index = bookmark ? indexOf(static_cast<const Record*>(bookmark)) : -1;
    if (index < 0) fail(QStringLiteral("Record not found"));
    scrollTo(index);
    bof_ = eof_ = false;
}

// Turns names and values into column numbers and stored values, in the same order, for findMatch.
// Several names need a list with one value for each; a single name takes a plain value or a list
// of one.
std::vector<int> DataSet::matchColumns(const QString& names, const Variant& values, std::vector<Variant>& wanted) const
{
    const QStringList list = splitNames(names);
    QVariantList given;
    if (list.size() > 1 || values.typeId() == QMetaType::QVariantList) given = values.toList();
    else given << values;
    if (given.size() != list.size()) fail(QStringLiteral("Number of values does not match the fields: %1").arg(names));
    std::vector<int> columns;
    for (int i = 0; i < list.size(); ++i) {
        const Field* f = fieldByName(list.at(i));
        columns.push_back(f->column());
        wanted.push_back(toStorage(f->dataType(), given.at(i), f->fieldName()));
    }
    return columns;
}

int DataSet::findMatch(const std::vector<int>& columns, const std::vector<Variant>& wanted) const
{
    // Searches the shown rows in order and reads further packets as it goes, so a search without a
    // match loads the whole result.
    for (int row = 0; ensureRow(row); ++row) {
        const Record& record = *visible_[static_cast<std::size_t>(row)];
        bool all = true;
        for (std::size_t k = 0; k < columns.size() && all; ++k) all = sameStored(storedAt(record, columns[k]), wanted[k]);
        if (all) return row;
    }
    return -1;
}

bool DataSet::locate(const QString& fieldNames, const Variant& values)
{
    checkActive();
    // Settles a pending edit even if nothing is found afterwards; in that case the position stays
    // as it is.
    checkBrowseMode();
    std::vector<Variant> wanted;
    const std::vector<int> columns = matchColumns(fieldNames, values, wanted);
    const int row = findMatch(columns, wanted);
    if (row < 0) return false;
    scrollTo(row);
    bof_ = eof_ = false;
    return true;
}

// Finds like locate but without moving, events or posting, and reads stored values, so an edit in
// progress is not seen. Gives one value for one result field, a list for several, and an invalid
// value when no row matches.
Variant DataSet::lookup(const QString& keyFields, const Variant& keyValues, const QString& resultFields) const
{
    checkActive();
    std::vector<Variant> wanted;
    const std::vector<int> columns = matchColumns(keyFields, keyValues, wanted);
    const int row = findMatch(columns, wanted);
    if (row < 0) return {};
    const Record& record = *visible_[static_cast<std::size_t>(row)];
    QVariantList out;
    for (const QString& name : splitNames(resultFields)) {
        const Field* f = fieldByName(name);
        out << fromStorage(f->dataType(), storedAt(record, f->column()));
    }
    return out.size() == 1 ? out.first() : Variant(out);
}

// --- Editing ----------------------------------------------------------------------------------

void DataSet::checkCanModify() const
{
    if (!canModify()) fail(QStringLiteral("Cannot modify a read-only dataset"));
}

void DataSet::setState(DataSetState s)
{
    if (s == state_) return;
    state_ = s;
    notifyState();
}

void DataSet::checkBrowseMode()
{
    if (!isEditing()) return;
    // Must come before the test of modified_: the sources hand over their pending input here, and
    // that can be what marks the row as modified.
    updateRecord();
    if (modified_) post();
    else cancel();
}

void DataSet::updateRecord()
{
    if (disableCount_ == 0)
        for (DataSource* s : sources_) s->notifyUpdateData();
}

// Copies the row to buffer_ and leaves the record alone until post, which is why cancelling an
// edit has nothing to restore.
void DataSet::edit()
{
    checkActive();
    if (isEditing()) return;
    if (isEmpty()) {
        insert();
        return;
    }
    checkCanModify();
    runEvent(BeforeEdit);
    buffer_ = unpacked(*currentRecord());
    modified_ = false;
    for (auto& f : fields_) f->setBlobModified(false);
    setState(DataSetState::Edit);
    notifyRecord(nullptr);
    runEvent(AfterEdit);
}

void DataSet::insert() { beginInsert(false); }
void DataSet::append() { beginInsert(true); }

void DataSet::beginInsert(bool atEnd)
{
    checkActive();
    checkBrowseMode();
    checkCanModify();
    // Without this the new row would land after the rows read so far, and those fetched later
    // would follow it.
    if (atEnd) fetchAll();
    runEvent(BeforeInsert);
    runEvent(BeforeScroll);
    storage_.emplace_back();
    Record* record = &storage_.back();
    record->values.resize(static_cast<std::size_t>(columnCount_));
    record->status = UpdateStatus::Inserted;
    const Record* before = atEnd ? nullptr : currentRecord();
    // The place is searched by record, since rows deleted in the cache remain in order_ and make
    // its positions differ from visible_.
    const auto orderAt = before ? std::find(order_.begin(), order_.end(), before) : order_.end();
    order_.insert(orderAt, record);
    const int at = before ? current_ : recordCount();
    visible_.insert(visible_.begin() + at, record);
    current_ = at;
    // Marks the row as the pending insert, so rebuildVisible shows it whatever the filter says.
    inserted_ = record;
    buffer_ = record->values;
    for (auto& f : fields_) f->setBlobModified(false);
    setState(DataSetState::Insert);
    try {
        // Defaults set by the handler go into buffer_, which must therefore be ready. If it
        // raises, the new row is taken out again.
        runEvent(OnNewRecord);
    } catch (...) {
        discardRecord(record);
        setState(DataSetState::Browse);
        throw;
    }
    // Defaults do not count as input: a new row nobody typed into is cancelled, not posted, when
    // the user moves away.
    modified_ = false;
    notifyDataSetChanged();
    runEvent(AfterInsert);
    runEvent(AfterScroll);
}

// Takes the record out of the lists only; its memory stays in storage_ until dropRows, so pointers
// to it held meanwhile remain readable.
void DataSet::discardRecord(Record* record)
{
    order_.erase(std::remove(order_.begin(), order_.end(), record), order_.end());
    const int index = indexOf(record);
    if (index >= 0) visible_.erase(visible_.begin() + index);
    if (inserted_ == record) inserted_ = nullptr;
    moveTo(current_ >= recordCount() ? recordCount() - 1 : current_);
    bof_ = eof_ = isEmpty();
}

// Saves the buffer into the record. A refusal by BeforePost, a missing required value or a failed
// write raises before the record's values change, so the dataset stays in edit or insert with
// buffer_ intact.
void DataSet::post()
{
    checkActive();
    updateRecord();
    if (!isEditing()) fail(QStringLiteral("Dataset not in edit or insert mode"));
    runEvent(BeforePost);
    // Checked after BeforePost, which may still fill a required field.
    for (const auto& f : fields_)
        if (f->required() && !f->calculated() && isNull(buffer_[static_cast<std::size_t>(f->column())]))
            fail(QStringLiteral("Field '%1' must have a value").arg(f->displayLabel()));
    Record* record = const_cast<Record*>(currentRecord());
    const bool inserting = state_ == DataSetState::Insert;
    unpack(*record);
    if (!cachedUpdates_) {
        // What applyNow receives: the buffer as new values and the record's present values as the
        // original.
        Record written{buffer_, {}, std::make_unique<std::vector<Variant>>(record->values),
                       inserting ? UpdateStatus::Inserted : UpdateStatus::Modified};
        applyNow(written, inserting ? UpdateKind::Insert : UpdateKind::Modify);
        record->status = UpdateStatus::Unmodified;
        record->original.reset();
    } else if (record->status == UpdateStatus::Unmodified) {
        // Only the first change keeps an original: a price changed from 10 to 12 and then to 15
        // has 10 as original and 15 as value. A row inserted in the cache stays Inserted when
        // edited again.
        keepOriginal(*record);
        record->status = UpdateStatus::Modified;
    }
    changedSinceOpen_ = true;
    record->values = std::move(buffer_);
    buffer_.clear();
    if (hasCalculatedFields() && OnCalcFields) calculate(*record);
    inserted_ = nullptr;
    modified_ = false;
    setState(DataSetState::Browse);
    // inserted_ is cleared by now, so the filter applies to a new row too. One that fails it
    // disappears, and the row that takes its place becomes current.
    if (filtered_ && !filter_.isEmpty() && !passesFilter(*record)) {
        rebuildVisible();
        moveTo(current_);
    }
    notifyDataSetChanged();
    runEvent(AfterPost);
}

void DataSet::cancel()
{
    if (!isEditing()) return;
    const bool inserting = state_ == DataSetState::Insert;
    runEvent(BeforeCancel);
    if (inserting) runEvent(BeforeScroll);
    // Only an insert has a record to take away; an edit lives in buffer_ alone.
    if (inserting) discardRecord(inserted_);
    buffer_.clear();
    modified_ = false;
    setState(DataSetState::Browse);
    notifyDataSetChanged();
    runEvent(AfterCancel);
    if (inserting) runEvent(AfterScroll);
}

void DataSet::deleteRecord()
{
    checkActive();
    // A row not yet posted is just cancelled, without the delete events.
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    checkNotEmpty();
    checkCanModify();
    runEvent(BeforeDelete);
    runEvent(BeforeScroll);
    Record* record = const_cast<Record*>(currentRecord());
    // Asked before the row goes, and may fetch a packet to learn whether another row follows.
    const bool wasLast = !ensureRow(current_ + 1);
    changedSinceOpen_ = true;
    if (!cachedUpdates_) {
        // A failed delete raises here, before the row leaves the lists.
        applyNow(*record, UpdateKind::Delete);
        discardRecord(record);
    } else if (record->status == UpdateStatus::Inserted) {
        // A row inserted in the cache never reached the database, so nothing is left to apply.
        discardRecord(record);
    } else {
        if (record->status == UpdateStatus::Unmodified) keepOriginal(*record);
        // The row leaves visible_ but stays in order_, where applyUpdates finds it and
        // cancelUpdates can bring it back.
        record->status = UpdateStatus::Deleted;
        visible_.erase(visible_.begin() + current_);
        moveTo(current_);
    }
    // Deleting the last row ends a walk through the rows; the next row takes the place of another.
    bof_ = isEmpty();
    eof_ = isEmpty() || wasLast;
    buffer_.clear();
    modified_ = false;
    setState(DataSetState::Browse);
    notifyDataSetChanged();
    runEvent(AfterDelete);
    runEvent(AfterScroll);
}

// --- Update cache -----------------------------------------------------------------------------

void DataSet::setCachedUpdates(bool on)
{
    if (on == cachedUpdates_) return;
    if (!on && updatesPending()) fail(QStringLiteral("Cannot turn off cached updates with updates pending"));
    cachedUpdates_ = on;
}

bool DataSet::updatesPending() const
{
    if (isEditing() && modified_) return true;
    // The row of an insert not yet posted is no cached update (unless something was typed: above).
    return std::any_of(order_.begin(), order_.end(), [this](const Record* r) {
        return r->status != UpdateStatus::Unmodified && !(r == inserted_ && state_ == DataSetState::Insert);
    });
}

UpdateStatus DataSet::updateStatus() const
{
    const Record* r = currentRecord();
    return r ? r->status : UpdateStatus::Unmodified;
}

// Hands over the changed rows in their order, deleted ones included. Their status is left as it
// is, so after a failure they are still pending; commitUpdates clears it once the changes are to
// stand.
void DataSet::applyUpdates()
{
    checkActive();
    if (!cachedUpdates_) fail(QStringLiteral("Cached updates not enabled"));
    checkBrowseMode();
    std::vector<const Record*> pending;
    for (const Record* r : order_)
        if (r->status != UpdateStatus::Unmodified) pending.push_back(r);
    if (!pending.empty()) applyRecords(pending);
}

void DataSet::commitUpdates()
{
    checkActive();
    const auto deleted = [](const Record* r) { return r->status == UpdateStatus::Deleted; };
    order_.erase(std::remove_if(order_.begin(), order_.end(), deleted), order_.end());
    for (Record* r : order_) {
        // An insert still being typed was not applied and keeps its status.
        if (inserted_ == r) continue;
        r->status = UpdateStatus::Unmodified;
        r->original.reset();
    }
}

// Undoes the cache: inserted rows go, deleted ones return to their old place in order_, and
// changed ones get their original values back.
void DataSet::cancelUpdates()
{
    checkActive();
    cancel();
    const Record* keep = currentRecord();
    std::vector<Record*> restored;
    for (Record* r : order_) {
        if (r->status == UpdateStatus::Inserted) continue;
        if (r->original) r->values = std::move(*r->original);
        if (r->status != UpdateStatus::Unmodified) changedSinceOpen_ = true;
        r->original.reset();
        r->status = UpdateStatus::Unmodified;
        restored.push_back(r);
    }
    order_ = std::move(restored);
    rebuildVisible();
    // If the current row was itself a cached insert it is gone, and the nearest position is taken
    // instead.
    const int index = indexOf(keep);
    moveTo(index >= 0 ? index : current_);
    bof_ = eof_ = isEmpty();
    notifyDataSetChanged();
}

// By default applying writes nowhere: a dataset without a database behind it changes only its rows
// in memory.
void DataSet::applyRecords(const std::vector<const Record*>&) {}

void DataSet::applyNow(const Record&, UpdateKind) {}

// --- Filter -----------------------------------------------------------------------------------

void DataSet::setFilter(const QString& expression)
{
    Filter parsed;
    parsed.parse(expression);  // refuse what cannot be evaluated before anything changes
    filterText_ = expression;
    // While closed only the text is kept; finishRows parses it again when the fields are known.
    if (!active()) return;
    checkBrowseMode();
    resolveFilter(parsed);
    filter_ = std::move(parsed);
    // With filtering off the parsed filter just waits for setFiltered.
    if (filtered_) {
        rebuildVisible();
        moveTo(0);
        bof_ = true;
        eof_ = isEmpty();
        notifyDataSetChanged();
    }
}

void DataSet::setFiltered(bool on)
{
    if (on == filtered_) return;
    filtered_ = on;
    if (!active()) return;
    checkBrowseMode();
    rebuildVisible();
    moveTo(0);
    bof_ = true;
    eof_ = isEmpty();
    notifyDataSetChanged();
}

// Judges stored values, not the edit buffer, so a row being edited stays in view until it is
// posted.
bool DataSet::passesFilter(const Record& record) const
{
    return !filterActive() || filter_.matches([&](int column) { return storedAt(record, column); });
}

// Covers only the rows read so far; later ones are tested one by one in takeFetchedRows.
void DataSet::rebuildVisible()
{
    visible_.clear();
    visible_.reserve(order_.size());
    for (Record* r : order_)
        if (r->status != UpdateStatus::Deleted && (r == inserted_ || passesFilter(*r))) visible_.push_back(r);
}

// --- Notification -----------------------------------------------------------------------------

void DataSet::attach(DataSource* source)
{
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void DataSet::detach(DataSource* source)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void DataSet::enableControls()
{
    // Calls nest: after two disables only the second enable notifies. Everything held back
    // meanwhile comes down to one state and one data notification, and an enable too many does
    // nothing.
    if (disableCount_ > 0 && --disableCount_ == 0 && pendingNotify_) {
        pendingNotify_ = false;
        notifyState();
        notifyDataSetChanged();
    }
}

void DataSet::notifySources(const std::function<void(DataSource&)>& call)
{
    if (disableCount_ > 0) {
        pendingNotify_ = true;
        return;
    }
    const auto sources = sources_;  // a handler may attach or detach sources
    for (DataSource* s : sources) call(*s);
}

void DataSet::notifyDataSetChanged() { notifySources([](DataSource& s) { s.notifyDataSetChanged(); }); }

void DataSet::notifyRecord(Field* field) { notifySources([field](DataSource& s) { s.notifyDataChange(field); }); }

void DataSet::notifyState() { notifySources([](DataSource& s) { s.notifyStateChange(); }); }

void DataSet::notifyFieldFormat(Field& field) { notifySources([&field](DataSource& s) { s.notifyFieldFormat(&field); }); }

} // namespace data
KW_NS_END
