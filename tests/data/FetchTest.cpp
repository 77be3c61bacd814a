// Rows read as they are needed, kept packed, and totals computed by the engine with the rows.
#include "DataFixture.h"

#include "platform/data/RowStore.h"

#include <cmath>
#include <limits>

namespace kwtest {
namespace {

// --- Packed rows: every kind of value reads back as it went in ---

struct PackCase {
    const char* name;
    // Filled in the order kind, integer, real, bytes, size, so a real or text case passes zeros
    // for the members it does not use.
    RawValue in;
    RawValue::Kind kind;  // kind read back (whole reals come back as integers)
};

TEST(PackedRows, EveryValueReadsBackAsItWasStored)
{
    // The text and blob cases hold bare pointers, so these bytes must outlive the cases.
    const std::string longText(300, 'x');
    const char blobBytes[] = {'\0', '\x01', '\xff'};
    // The integers need 8, 16, 32 and 64 bits. A whole real such as 12.0 reads back as the integer
    // 12, but -0.0 stays real because an integer has no negative zero, and 1e15 stays real
    // although it is whole.
    const PackCase cases[] = {
        {"null", {}, RawValue::Kind::Null},
        {"small integer", {RawValue::Kind::Integer, -5}, RawValue::Kind::Integer},
        {"16-bit integer", {RawValue::Kind::Integer, 30000}, RawValue::Kind::Integer},
        {"32-bit integer", {RawValue::Kind::Integer, -2000000000}, RawValue::Kind::Integer},
        {"64-bit integer", {RawValue::Kind::Integer, std::numeric_limits<std::int64_t>::min()}, RawValue::Kind::Integer},
        {"fraction", {RawValue::Kind::Real, 0, 45000.75}, RawValue::Kind::Real},
        {"whole real", {RawValue::Kind::Real, 0, 12.0}, RawValue::Kind::Integer},
        {"negative zero stays real", {RawValue::Kind::Real, 0, -0.0}, RawValue::Kind::Real},
        {"huge whole real stays real", {RawValue::Kind::Real, 0, 1e15}, RawValue::Kind::Real},
        {"short text", {RawValue::Kind::Text, 0, 0, "PICANHA", 7}, RawValue::Kind::Text},
        {"empty text", {RawValue::Kind::Text, 0, 0, "", 0}, RawValue::Kind::Text},
        {"long text", {RawValue::Kind::Text, 0, 0, longText.data(), static_cast<int>(longText.size())}, RawValue::Kind::Text},
        {"blob", {RawValue::Kind::Blob, 0, 0, blobBytes, 3}, RawValue::Kind::Blob},
    };
    // Values go in column by column between beginRow and endRow, and the row returned has as many
    // columns as values were added.
    RowStore store;
    store.beginRow();
    for (const PackCase& c : cases) store.add(c.in);
    const PackedRow row = store.endRow();
    ASSERT_EQ(row.columnCount(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < row.columnCount(); ++i) {
        const PackCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const RawValue out = row.raw(i);
        EXPECT_EQ(out.kind, c.kind);
        // Takes the expected number from the member the case filled, so that 12.0 stored as a real
        // can be compared with the integer 12 read back. The smallest 64-bit integer is a power of
        // two and survives the conversion to double exactly.
        const double in = c.in.kind == RawValue::Kind::Real ? c.in.real : static_cast<double>(c.in.integer);
        if (out.kind == RawValue::Kind::Integer) {
            EXPECT_EQ(static_cast<double>(out.integer), in);
        }
        if (out.kind == RawValue::Kind::Real) {
            EXPECT_EQ(out.real, c.in.real);
            // -0.0 compares equal to 0.0, so the sign needs a check of its own.
            EXPECT_EQ(std::signbit(out.real), std::signbit(c.in.real));
        }
        if (out.kind == RawValue::Kind::Text || out.kind == RawValue::Kind::Blob) {
            // Built from pointer and size because the blob starts with a zero byte, which would
            // end a C string at once.
            EXPECT_EQ(std::string(out.bytes, static_cast<std::size_t>(out.size)), std::string(c.in.bytes, static_cast<std::size_t>(c.in.size)));
        }
    }
    // A column index past the end reads as null instead of failing.
    EXPECT_EQ(row.raw(row.columnCount()).kind, RawValue::Kind::Null);
}

TEST(PackedRows, RowsWiderThanABlockAndManyRowsStayIntact)
{
    RowStore store;
    // At 200 KB this text is wider than one block of the store. Rows 0, 1000 and 2000 carry it as
    // a second column, between rows that hold only a number.
    const std::string wide(200 * 1024, 'w');
    std::vector<PackedRow> rows;
    for (int i = 0; i < 3000; ++i) {
        store.beginRow();
        store.add({RawValue::Kind::Integer, i});
        if (i % 1000 == 0) store.add({RawValue::Kind::Text, 0, 0, wide.data(), static_cast<int>(wide.size())});
        rows.push_back(store.endRow());
    }
    // Rows are checked only after all 3000 are stored, so a row that was moved or overwritten
    // while the store grew would show up here.
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(rows[static_cast<std::size_t>(i)].raw(0).integer, i);
        if (i % 1000 == 0) {
            EXPECT_EQ(rows[static_cast<std::size_t>(i)].raw(1).size, static_cast<int>(wide.size()));
        }
    }
}

// --- A query reads its rows as they are needed ---

class Fetching : public DataFixture {
protected:
    // Must agree with the 1000 written in the INSERT text of SetUp, which does not use this
    // constant.
    static constexpr int kRows = 1000;

    void SetUp() override
    {
        // The base SetUp goes first because exec needs the database it prepares.
        DataFixture::SetUp();
        exec(QStringLiteral("CREATE TABLE MOV (ID NUMBER, NOME VARCHAR2(20), VALOR NUMBER(15,2), DIA DATE)"));
        exec(QStringLiteral("INSERT INTO MOV WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1000) "
                            "SELECT I, 'M' || I, I * 0.5, CASE WHEN I % 10 = 0 THEN NULL ELSE 45000 + I END FROM N"));
    }
    // Totals are asked for before opening, since they are computed along with the rows. With ID
    // descending, record n holds ID 1001 - n, so the smallest IDs are the last to be read.
    std::unique_ptr<Query> movimentos(const std::vector<TotalRequest>& totals = {})
    {
        auto q = query(QStringLiteral("SELECT ID, NOME, VALOR, DIA FROM MOV ORDER BY ID DESC"));
        q->setCachedUpdates(true);
        q->setWantedTotals(totals);
        q->open();
        return q;
    }
    // A count with an empty column name asks for the number of rows.
    static inline const TotalRequest kRowCount{QString(), Aggregate::Count};
};

TEST_F(Fetching, OpeningReadsOnlyTheFirstRowsAndMovingOnReadsTheRest)
{
    auto q = movimentos();
    EXPECT_FALSE(q->allFetched());
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID"))->asInteger(), kRows);
    // Index 99 is the hundredth row, ID 1000 - 99 = 901. Reaching it must not pull in the rest.
    ASSERT_NE(q->recordAt(99), nullptr);
    EXPECT_EQ(q->valueAt(99, *q->fieldByName(QStringLiteral("NOME"))), QVariant(QStringLiteral("M901")));
    EXPECT_FALSE(q->allFetched());

    const DataSet::Bookmark early = q->bookmark();
    // The last row is known only when the rows have run out, so last() reads them all.
    q->last();
    EXPECT_TRUE(q->allFetched());
    EXPECT_TRUE(q->eof());
    EXPECT_EQ(q->recNo(), kRows);
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID"))->asInteger(), 1);
    EXPECT_TRUE(q->bookmarkValid(early));  // rows read earlier keep their place
    q->gotoBookmark(early);
    EXPECT_EQ(q->recNo(), 1);
}

TEST_F(Fetching, RecordCountLocateAndNextReadOnAsFarAsTheyNeed)
{
    auto q = movimentos();
    // ID 500 is record 1000 - 500 + 1 = 501. The search reads on until it finds the row and stops
    // there.
    EXPECT_TRUE(q->locate(QStringLiteral("ID"), 500));
    EXPECT_EQ(q->recNo(), kRows - 500 + 1);
    EXPECT_FALSE(q->allFetched());
    EXPECT_EQ(q->lookup(QStringLiteral("ID"), 3, QStringLiteral("NOME")), QVariant(QStringLiteral("M3")));
    // Only reading each row can show that a value is nowhere, so the failed search ends with all
    // rows fetched.
    EXPECT_FALSE(q->locate(QStringLiteral("ID"), 5000));
    EXPECT_TRUE(q->allFetched());

    auto walked = movimentos();
    int n = 0;
    double sum = 0;
    for (walked->first(); !walked->eof(); walked->next(), ++n) sum += walked->fieldByName(QStringLiteral("VALOR"))->asFloat();
    EXPECT_EQ(n, kRows);
    // Half the sum of 1 to 1000: 0.5 * 1000 * 1001 / 2 = 250250.
    EXPECT_DOUBLE_EQ(sum, 0.5 * kRows * (kRows + 1) / 2);
    EXPECT_EQ(movimentos()->recordCount(), kRows);  // without a known count it reads to the end
}

TEST_F(Fetching, AFilterShowsTheMatchingRowsAsTheyAreRead)
{
    auto q = movimentos();
    q->setFilter(QStringLiteral("VALOR <= 10"));
    q->setFiltered(true);
    // VALOR is half of ID, so the filter keeps IDs 20 down to 1. They are the last rows of the
    // result, so counting them takes a read to the end, and the first visible row is ID 20.
    EXPECT_EQ(q->recordCount(), 20);
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID"))->asInteger(), 20);
    q->setFiltered(false);
    EXPECT_EQ(q->recordCount(), kRows);
}

TEST_F(Fetching, AnExpressionColumnTakesTheTypeOfItsFirstValueThatIsNotNull)
{
    // The first rows are null: opening reads on a little to find a value.
    auto q = query(QStringLiteral("SELECT ID, CASE WHEN ID <= 980 THEN 2.5 END LATE FROM MOV ORDER BY ID DESC"));
    // IDs 1000 to 981 give null, so the first real value, 2.5, stands in row 21. The column's type
    // is taken from it, and the reading ahead stops long before the end.
    q->open();
    EXPECT_EQ(q->fieldByName(QStringLiteral("LATE"))->dataType(), FieldType::Float);
    EXPECT_FALSE(q->allFetched());
    q->last();
    EXPECT_DOUBLE_EQ(q->fieldByName(QStringLiteral("LATE"))->asFloat(), 2.5);
}

TEST_F(Fetching, ChangesToRowsNotReadYetAreNotLost)
{
    auto q = movimentos();
    // Record 3 is ID 998; its stored name M998 is what must come back at the end.
    q->setRecNo(3);
    q->edit();
    q->fieldByName(QStringLiteral("NOME"))->setValue(QStringLiteral("EDITADO"));
    q->post();
    q->deleteRecord();  // the edited row goes in the cache
    q->append();        // appending reads every row first: the new row comes last
    q->fieldByName(QStringLiteral("ID"))->setValue(5000);
    q->post();
    // One row deleted and one appended leaves 1000, with the new row as the last record.
    EXPECT_EQ(q->recNo(), kRows);
    EXPECT_EQ(q->recordCount(), kRows);
    // Drops the edit, the delete and the append together, so the third row is back under its
    // stored name, not EDITADO.
    q->cancelUpdates();
    EXPECT_EQ(q->recordCount(), kRows);
    q->setRecNo(3);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("M998"));
}

// --- Totals come from the engine with the rows ---

TEST_F(Fetching, TotalsAndTheRowCountComeWithTheFirstRow)
{
    // Column names match without regard to case, and the request for an unknown column must not
    // spoil the others.
    auto q = movimentos({kRowCount,
                         {QStringLiteral("VALOR"), Aggregate::Sum},
                         {QStringLiteral("dia"), Aggregate::Count},
                         {QStringLiteral("VALOR"), Aggregate::Max},
                         {QStringLiteral("DIA"), Aggregate::Min},
                         {QStringLiteral("VALOR"), Aggregate::Average},
                         {QStringLiteral("NO_SUCH_COLUMN"), Aggregate::Sum}});
    // The count came with the first row, so recordCount() answers without reading on; without that
    // total it would have to fetch all rows.
    EXPECT_EQ(q->recordCount(), kRows);
    EXPECT_FALSE(q->allFetched());
    EXPECT_EQ(q->total(kRowCount), QVariant(kRows));
    EXPECT_EQ(q->total({QStringLiteral("VALOR"), Aggregate::Sum}), QVariant(0.5 * kRows * (kRows + 1) / 2));
    // Counting a column leaves out its nulls: 1000 - 100 = 900, while the row count above is the
    // full 1000.
    EXPECT_EQ(q->total({QStringLiteral("DIA"), Aggregate::Count}), QVariant(kRows - kRows / 10));
    EXPECT_EQ(q->total({QStringLiteral("VALOR"), Aggregate::Max}), QVariant(500.0));
    // The smallest day is 45000 + 1, from row 1, and it comes back as a date like the column
    // itself, not as a bare number.
    EXPECT_EQ(q->total({QStringLiteral("DIA"), Aggregate::Min}), QVariant(dateTimeFromDayNumber(45001)));
    EXPECT_EQ(q->total({QStringLiteral("VALOR"), Aggregate::Average}), QVariant(0.5 * (kRows + 1) / 2));
    // No value at all means the total is not available, either because it could not be computed or
    // because it was not requested.
    EXPECT_EQ(q->total({QStringLiteral("NO_SUCH_COLUMN"), Aggregate::Sum}), std::nullopt);
    EXPECT_EQ(q->total({QStringLiteral("NOME"), Aggregate::Sum}), std::nullopt);  // not asked for
    // The rows keep the statement's order and fields (the totals are no fields).
    EXPECT_EQ(q->fieldCount(), 4);
    EXPECT_EQ(q->fieldByName(QStringLiteral("ID"))->asInteger(), kRows);
    EXPECT_EQ(q->fieldByName(QStringLiteral("DIA"))->dataType(), FieldType::DateTime);
    EXPECT_FALSE(q->allFetched());
}

TEST_F(Fetching, TotalsStopCountingOnceTheRowsDifferFromTheDatabase)
{
    const TotalRequest sum{QStringLiteral("VALOR"), Aggregate::Sum};
    // Each case makes the visible rows differ, or able to differ, from what the engine added up.
    // Calling edit() is already enough, before a value changes or a row is posted.
    const auto changes = std::vector<std::pair<const char*, std::function<void(Query&)>>>{
        {"editing", [](Query& q) { q.edit(); }},
        {"posted change", [](Query& q) {
             q.edit();
             q.fieldByName(QStringLiteral("VALOR"))->setValue(1);
             q.post();
         }},
        {"deleted row", [](Query& q) { q.deleteRecord(); }},
        {"filter", [](Query& q) {
             q.setFilter(QStringLiteral("ID > 10"));
             q.setFiltered(true);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        auto q = movimentos({kRowCount, sum});
        // Each case starts from a fresh query. The total has to be there first, or its absence
        // after the change would prove nothing.
        ASSERT_TRUE(q->total(sum).has_value());
        change(*q);
        EXPECT_EQ(q->total(sum), std::nullopt);
    }
}

TEST_F(Fetching, AStatementThatCannotBeWrappedGivesItsRowsWithoutTotals)
{
    auto q = query(QStringLiteral("SELECT ID FROM MOV WHERE ID <= 3 ORDER BY ID"));
    q->setWantedTotals({kRowCount, {QStringLiteral("ID"), Aggregate::Sum}});
    q->open();
    // The same statement with distinct column names does get its total: 1 + 2 + 3 = 6.
    EXPECT_EQ(q->total({QStringLiteral("ID"), Aggregate::Sum}), QVariant(6.0));

    // A column named twice cannot be told apart: no total for it, rows as usual.
    auto twice = query(QStringLiteral("SELECT ID, ID FROM MOV WHERE ID <= 3 ORDER BY ID"));
    twice->setWantedTotals({kRowCount, {QStringLiteral("ID"), Aggregate::Sum}});
    twice->open();
    EXPECT_EQ(twice->total({QStringLiteral("ID"), Aggregate::Sum}), std::nullopt);
    // The row count names no column, so the doubled name does not affect it.
    EXPECT_EQ(twice->total(kRowCount), QVariant(3));
    // The second ID is given a suffix so that each field can still be reached by a name of its
    // own.
    EXPECT_EQ(twice->fieldNames(), (QStringList{"ID", "ID_1"}));
}

} // namespace
} // namespace kwtest
