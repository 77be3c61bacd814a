/*
 * Checks how parameter names are found in SQL text, how Params keeps values when the text changes,
 * and how values reach the database. The first tests work on text alone. The ParamBinding tests
 * set values by name on a query before open() or execSQL() and compare what comes back.
 */
#include "DataFixture.h"

#include "platform/data/DatabaseError.h"

namespace kwtest {
namespace {

struct NamesCase {
    const char* sql;
    QStringList names;
};

// Names match without regard to case and keep the spelling seen first, so Empresa, EMPRESA and
// empresa give one entry. The := of an assignment is no parameter, and the doubled quote in 'it''s
// :NOT' does not end the literal, so NOT stays hidden.
TEST(ParameterNames, FoundOutsideLiteralsAndCommentsOncePerName)
{
    const NamesCase cases[] = {
        {"SELECT * FROM T WHERE A = :Empresa AND B = :EMPRESA OR C = :empresa", {"Empresa"}},
        {"SELECT * FROM T WHERE A = :1 AND B = :2", {"1", "2"}},
        {"SELECT ':X', \":Y\" FROM T /* :Z */ WHERE A = :W -- :V\n AND B = :U", {"W", "U"}},
        {"BEGIN v := :ENTRADA; END;", {"ENTRADA"}},
        {"SELECT DECODE(:codigo_cliente, NULL, 1, :codigo_cliente) FROM DUAL", {"codigo_cliente"}},
        {"SELECT 'it''s :NOT' FROM T WHERE X = :YES", {"YES"}},
    };
    for (const auto& c : cases) EXPECT_EQ(parameterNames(QString::fromUtf8(c.sql)), c.names) << c.sql;
}

TEST(Params, ValuesSurviveARewriteForNamesThatStay)
{
    Params params;
    params.rebuildFrom(QStringLiteral("SELECT * FROM T WHERE A = :A AND B = :B"));
    params.byName(QStringLiteral("a")).setAsFloat(5);
    params.byName(QStringLiteral("B")).setAsString(QStringLiteral("x"));
    // A is in both texts and keeps its value and type, B disappears, and C arrives as null.
    params.rebuildFrom(QStringLiteral("SELECT * FROM T WHERE A = :A AND C = :C"));
    ASSERT_EQ(params.count(), 2);
    EXPECT_EQ(params.byName(QStringLiteral("A")).value(), QVariant(5.0));
    EXPECT_EQ(params.byName(QStringLiteral("A")).type(), FieldType::Float);
    EXPECT_TRUE(params.byName(QStringLiteral("C")).isNull());
    EXPECT_THROW(params.byName(QStringLiteral("B")), DatabaseError);

    // A typed parameter takes typed text the Brazilian way and refuses what is no number.
    params.byName(QStringLiteral("A")).setValue(QStringLiteral("1.234,5"));
    // The dot groups thousands and the comma marks the decimals, because setAsFloat above made the
    // parameter a Float.
    EXPECT_EQ(params.byName(QStringLiteral("A")).value(), QVariant(1234.5));
    EXPECT_THROW(params.byName(QStringLiteral("A")).setValue(QStringLiteral("abc")), DatabaseError);
    // The refused text leaves the previous value in place.
    EXPECT_EQ(params.byName(QStringLiteral("A")).value(), QVariant(1234.5));
}

class ParamBinding : public DataFixture {};

TEST_F(ParamBinding, RepeatedNameIsOneValueAndNumberedNamesBind)
{
    // :v and :V are one parameter, so with :1 there are two. With V at 19.5 the range is 19.5 to
    // 20.5, which adds P2 to the P1 found by its key.
    auto q = query(QStringLiteral("SELECT NUMERO_PEDIDO FROM PEDIDO WHERE SEQUENCIAL_PEDIDO = :1 OR (VALOR > :v AND VALOR < :V + 1)"));
    ASSERT_EQ(q->params().count(), 2);
    q->paramByName(QStringLiteral("1")).setAsInteger(1);
    q->paramByName(QStringLiteral("V")).setAsFloat(19.5);
    q->open();
    QStringList got;
    for (q->first(); !q->eof(); q->next()) got << q->field(0)->asString();
    EXPECT_EQ(got, (QStringList{"P1", "P2"}));
}

TEST_F(ParamBinding, EmptyStringBindsAsNull)
{
    auto ins = query(QStringLiteral("UPDATE PEDIDO SET NUMERO_PEDIDO = :N WHERE SEQUENCIAL_PEDIDO = 1"));
    // This string is empty but not a null QString. It must still be stored as NULL, as Oracle
    // does.
    ins->paramByName(QStringLiteral("N")).setAsString(QString(""));
    ins->execSQL();
    EXPECT_EQ(ins->rowsAffected(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE NUMERO_PEDIDO IS NULL")).toInt(), 1);
}

TEST_F(ParamBinding, TypedValuesRoundTrip)
{
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 45, 10));
    // The length is given because the first byte is zero: without it QByteArray would stop there
    // and hold nothing.
    const QByteArray photo("\x00\x01\xff", 3);
    auto up = query(QStringLiteral("UPDATE PEDIDO SET DATA_PEDIDO = :D, FOTO = :F, IMPRESSO = :B, OBS = :O WHERE SEQUENCIAL_PEDIDO = 2"));
    up->paramByName(QStringLiteral("D")).setAsDateTime(when);
    up->paramByName(QStringLiteral("F")).setBlob(photo);
    up->paramByName(QStringLiteral("B")).setAsBoolean(true);
    up->paramByName(QStringLiteral("O")).setAsString(QStringLiteral("Observação"));
    up->execSQL();

    auto q = query(QStringLiteral("SELECT DATA_PEDIDO, FOTO, IMPRESSO, OBS FROM PEDIDO WHERE DATA_PEDIDO = :D"));
    // Searching by equality finds the row only if the date was stored and is bound again as
    // exactly the same number, time of day included.
    q->paramByName(QStringLiteral("D")).setAsDateTime(when);
    q->open();
    ASSERT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->fieldByName(QStringLiteral("DATA_PEDIDO"))->asDateTime(), when);
    EXPECT_EQ(q->fieldByName(QStringLiteral("FOTO"))->asBytes(), photo);
    // The boolean true comes back as the integer 1.
    EXPECT_EQ(q->fieldByName(QStringLiteral("IMPRESSO"))->asInteger(), 1);
    EXPECT_EQ(q->fieldByName(QStringLiteral("OBS"))->asString(), QStringLiteral("Observação"));

    auto byDate = query(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE DATA_PEDIDO >= :D"));
    // A date without a time stands for midnight, so the order of 13:45:10 on that same day passes
    // the >= test.
    byDate->paramByName(QStringLiteral("D")).setAsDate(QDate(2024, 2, 29));
    byDate->open();
    EXPECT_EQ(byDate->field(0)->asInteger(), 1);
}

} // namespace
} // namespace kwtest
