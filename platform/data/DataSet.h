#pragma once
// The dataset: rows held in memory, a current row, fields, the edit states and the update cache.
// Query (rows from a SELECT) and MemTable (rows made in memory) derive from it.
//
// Rows come from their source as they are needed: opening reads the first ones, and moving on,
// Last, Locate and RecordCount read further (RecordCount reads to the end unless the source
// counted its rows as it opened). Rows read from a source stay packed until they change.
//
// Events are std::function members named like the ERP's own; an exception thrown by a Before*
// handler (the silent abort included) stops the operation and reaches the caller.
#include "platform/data/Cursor.h"
#include "platform/data/Field.h"
#include "platform/data/Filter.h"
#include "platform/data/Record.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

KW_NS_BEGIN
namespace data {

class DataSource;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };

class DataSet : public QObject {
    Q_OBJECT
public:
    using Event = std::function<void(DataSet&)>;
    // An opaque position of a row, valid while the row lives in the dataset.
    using Bookmark = const void*;

    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    DataSetState state() const { return state_; }
    bool active() const { return state_ != DataSetState::Inactive; }
    bool isEditing() const { return state_ == DataSetState::Edit || state_ == DataSetState::Insert; }
    void open();
    void close();
    void setActive(bool active) { active ? open() : close(); }
    // Runs the rows' source again, keeping the current row number where it can.
    void refresh();

    // Fields (names compared without regard to case).
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field* field(int i) const { return fields_.at(static_cast<std::size_t>(i)).get(); }
    Field* findField(const QString& name) const;
    // Raises DatabaseError "Field 'NAME' not found".
    Field* fieldByName(const QString& name) const;
    QStringList fieldNames() const;
    // A calculated field, filled by OnCalcFields; kept across open and close.
    Field* addCalculatedField(const QString& name, FieldType type, int size = 0);
    // Whether OnCalcFields also runs while a row is edited (each field change); it always runs
    // when rows are read and posted.
    bool autoCalcFields() const { return autoCalcFields_; }
    void setAutoCalcFields(bool on) { autoCalcFields_ = on; }

    // Navigation. recNo() counts from 1 (0 when there is no row).
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    int recNo() const;
    void setRecNo(int recNo);
    int recordCount() const;
    bool isEmpty() const;
    // Whether every row of the source has been read.
    bool allFetched() const { return !moreRows_; }

    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark bookmark) const;
    // Raises DatabaseError "Record not found" when the row is gone.
    void gotoBookmark(Bookmark bookmark);

    // Finds the first row whose fields (";"-separated) equal the values (one value, or a list
    // with one per field); moves there and returns true, or returns false without moving.
    bool locate(const QString& fieldNames, const Variant& values);
    // Values of the result fields (";"-separated; one value or a list) of the first row matching
    // the keys, without moving; a null variant when no row matches.
    Variant lookup(const QString& keyFields, const Variant& keyValues, const QString& resultFields) const;

    // Editing.
    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    // Posts a pending edit that changed something, cancels one that changed nothing.
    void checkBrowseMode();
    bool modified() const { return modified_; }
    // Whether rows may be changed at all (a query needs cached updates or an update object).
    virtual bool canModify() const { return true; }

    // The update cache.
    bool cachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on);
    bool updatesPending() const;
    // Writes every pending row; on failure the database is as before the call and the cache
    // is untouched.
    void applyUpdates();
    // Forgets the pending marks (after the applied changes were committed).
    void commitUpdates();
    // Undoes every pending change in memory.
    void cancelUpdates();
    UpdateStatus updateStatus() const;

    // Simple client-side filter: "FIELD op value [AND ...]" with = <> < > <= >=.
    const QString& filter() const { return filterText_; }
    void setFilter(const QString& expression);
    bool filtered() const { return filtered_; }
    void setFiltered(bool on);

    // Totals over every row (a grid's footer) that the source computes with its rows as it opens
    // (a query's window aggregates), so that nobody walks every row for them. They take effect at
    // the next open; a Count without a column counts the rows and gives RecordCount at once.
    const std::vector<TotalRequest>& wantedTotals() const { return wantedTotals_; }
    void setWantedTotals(std::vector<TotalRequest> totals);
    // A wanted total of the open dataset as its source computed it (natural value: Count an int,
    // Sum and Average a double, Min and Max the field's value). Nothing when the source did not
    // compute it, or when the rows may differ from the source's since (an edit, a posted or
    // cached change, a filter): then only the rows themselves tell.
    std::optional<Variant> total(const TotalRequest& request) const;

    // Data-aware controls.
    void disableControls() { ++disableCount_; }
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, OnNewRecord;
    Event BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel;
    Event BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    Event OnCalcFields;

    // --- used by Field and DataSource ---
    // A column of the current row in storage form (the edit buffer while editing).
    Variant currentStored(int column) const;
    const Record* currentRecord() const;
    // A row (0-based among the rows navigation sees) read in place, without moving to it: grids
    // draw the rows around the current one this way. Null when out of range.
    const Record* recordAt(int row) const;
    // A value of a row in storage form, and as the database holds it (before cached changes).
    Variant storedAt(const Record& record, int column) const;
    Variant databaseValue(const Record& record, int column) const;
    // A field's value at a row, read in place like recordAt; the current row gives its edit
    // buffer. A null variant when the row is out of range.
    Variant valueAt(int row, const Field& field) const;
    void setFieldValue(Field& field, const Variant& stored);
    void attach(DataSource* source);
    void detach(DataSource* source);
    // Tells the data sources that a field's display format or edit mask changed.
    void notifyFieldFormat(Field& field);
    // Asks the controls to write pending edits into the fields (before a post).
    void updateRecord();

protected:
    // Defines the fields and fills the rows (through beginFields/defineField/addRow).
    virtual void openCursor() = 0;
    virtual void closeCursor() {}
    // Writes the pending rows to the database, all or nothing. The base keeps them in memory.
    virtual void applyRecords(const std::vector<const Record*>& records);
    // Writes one row at once (a post or delete without the update cache).
    virtual void applyNow(const Record& record, UpdateKind kind);
    // Refuses changes when canModify() is false.
    void checkCanModify() const;

    // Reads up to `count` further rows of the source (through addRow); returns whether the source
    // has more. Called only while a previous call said so (setMoreRows after open).
    virtual bool fetchRows(int count);
    void setMoreRows(bool more) { moreRows_ = more; }
    // What the source knows as it opens: how many rows it has, and the wanted totals (in their
    // order; nothing for one it could not compute).
    void setKnownRowCount(int rows);
    void setTotals(std::vector<std::optional<RawValue>> totals);
    // Gives an expression column the type its first values show.
    void setTypeOfColumn(Field& field, FieldType type);

    void beginFields();
    Field* defineField(const QString& name, FieldType type, int size);
    void endFields();
    int columnCount() const { return columnCount_; }
    const std::vector<Record*>& rows() const { return order_; }
    Record& addRow();
    void addRow(std::vector<Variant>&& values);
    void addRow(PackedRow packed);
    RowStore& rowStore() { return rowStore_; }
    void finishRows();
    void notifyDataSetChanged();

private:
    static constexpr int kFetchPacket = 64;

    void checkActive() const;
    void dropRows();
    // Reads rows until the row of that index (among those navigation sees) exists or the source
    // ends; whether it exists.
    bool ensureRow(int index) const;
    void fetchAll() const;
    void takeFetchedRows(std::size_t from);
    bool filterActive() const;
    std::vector<Variant> unpacked(const Record& record) const;
    void unpack(Record& record);
    void keepOriginal(Record& record);
    void checkNotEmpty() const;
    void runEvent(const Event& e) { if (e) e(*this); }
    void setState(DataSetState s);
    void moveTo(int index);
    void scrollTo(int index, bool always = false);
    void beginInsert(bool atEnd);
    void discardRecord(Record* record);
    void rebuildVisible();
    bool passesFilter(const Record& record) const;
    void resolveFilter(Filter& filter) const;
    void calculate(Record& record);
    void calculate(std::vector<Variant>& values);
    bool hasCalculatedFields() const;
    int indexOf(const Record* record) const;
    std::vector<int> matchColumns(const QString& names, const Variant& values, std::vector<Variant>& wanted) const;
    int findMatch(const std::vector<int>& columns, const std::vector<Variant>& wanted) const;
    void notifySources(const std::function<void(DataSource&)>& call);
    void notifyRecord(Field* field);
    void notifyState();

    DataSetState state_ = DataSetState::Inactive;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<std::unique_ptr<Field>> previousFields_;
    int columnCount_ = 0;
    std::vector<FieldType> columnTypes_;  // by column, for decoding packed rows
    RowStore rowStore_;
    std::deque<Record> storage_;
    std::vector<Record*> order_;    // every row in display order, rows deleted in the cache included
    std::vector<Record*> visible_;  // the rows navigation sees
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    bool moreRows_ = false;         // the source has rows not read yet
    int fetched_ = 0;               // rows read from the source
    int knownRows_ = -1;            // rows the source has in all, when it counted them
    std::vector<TotalRequest> wantedTotals_;
    std::vector<std::optional<Variant>> totals_;
    bool changedSinceOpen_ = false;
    std::vector<Variant> buffer_;   // the row being edited or inserted
    std::vector<Variant>* calcTarget_ = nullptr;
    Record* inserted_ = nullptr;    // the row of the insert state
    bool modified_ = false;
    bool cachedUpdates_ = false;
    bool autoCalcFields_ = true;
    QString filterText_;
    bool filtered_ = false;
    Filter filter_;
    int disableCount_ = 0;
    bool pendingNotify_ = false;
    std::vector<DataSource*> sources_;
};

} // namespace data
KW_NS_END
