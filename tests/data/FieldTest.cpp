/*
 * Opens queries on PEDIDO and checks the fields they yield: types and sizes, the text a value
 * turns into, when a value may change, and how calculated fields are kept current. A test builds a
 * query, sets what must be known beforehand (a forced type, a calculated field), opens it, then
 * works through Field pointers taken from the dataset. Writing needs edit(), and post() ends the
 * edit.
 */
#include "DataFixture.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/FieldValue.h"

namespace kwtest {
namespace {

class Fields : public DataFixture {};

TEST_F(Fields, TypesComeFromDeclaredColumnsAndExpressionValues)
{
    // The first five columns are declared in the table. TOTAL, TEXTO and AMANHA are expressions,
    // with no declared column to take a type from.
    auto q = query(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, DATA_PEDIDO, OBS, FOTO, COUNT(*) OVER () AS TOTAL, "
                                  "'x' AS TEXTO, DATA_PEDIDO + 1 AS AMANHA FROM PEDIDO"));
    // A date plus one is just a number to the database, and numeric expressions such as TOTAL come
    // out as Float, so the date type has to be given by name. The lower-case name must still find
    // the alias AMANHA.
    q->setFieldType(QStringLiteral("amanha"), FieldType::DateTime);
    q->open();
    const struct {
        const char* name;
        FieldType type;
        // Only the declared text column has a size here. The literal behind TEXTO is a String too,
        // but its size is 0.
        int size;
    } expected[] = {
        {"SEQUENCIAL_PEDIDO", FieldType::Float, 0}, {"NUMERO_PEDIDO", FieldType::String, 20},
        {"DATA_PEDIDO", FieldType::DateTime, 0},    {"OBS", FieldType::Memo, 0},
        {"FOTO", FieldType::Blob, 0},               {"TOTAL", FieldType::Float, 0},
        {"TEXTO", FieldType::String, 0},            {"AMANHA", FieldType::DateTime, 0},
    };
    ASSERT_EQ(q->fieldCount(), 8);
    for (const auto& e : expected) {
        const Field* f = q->fieldByName(QString::fromLatin1(e.name).toLower());
        EXPECT_EQ(f->dataType(), e.type) << e.name;
        EXPECT_EQ(f->size(), e.size) << e.name;
    }
    EXPECT_EQ(q->fieldNames().first(), QStringLiteral("SEQUENCIAL_PEDIDO"));
    EXPECT_THROW(q->fieldByName(QStringLiteral("NAO_EXISTE")), DatabaseError);
}

TEST_F(Fields, TextAndDisplayFormats)
{
    // Dates are stored as days since 30/12/1899: 45351 is 29/02/2024 and the .5 is noon.
    exec(QStringLiteral("UPDATE PEDIDO SET VALOR = 1234.5, DATA_PEDIDO = 45351.5 WHERE SEQUENCIAL_PEDIDO = 1"));
    auto q = query(QStringLiteral("SELECT VALOR, DATA_PEDIDO, NUMERO_PEDIDO FROM PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"));
    q->open();
    Field* valor = q->fieldByName(QStringLiteral("VALOR"));
    Field* data = q->fieldByName(QStringLiteral("DATA_PEDIDO"));
    EXPECT_EQ(valor->asString(), QStringLiteral("1234,5"));
    // 0.1 + 0.2 is 0.30000000000000004 in binary and must still read 0,3, so the text carries
    // fewer digits than the double holds.
    const struct {
        double value;
        const char* text;
    } floats[] = {{3, "3"}, {-0.25, "-0,25"}, {1.5e20, "1,5E20"}, {1e-5, "1E-5"}, {0.1 + 0.2, "0,3"}};
    for (const auto& c : floats) EXPECT_EQ(storageText(FieldType::Float, c.value), QString::fromLatin1(c.text)) << c.value;
    EXPECT_EQ(data->asString(), QStringLiteral("29/02/2024 12:00:00"));
    // In a format the comma asks for thousands groups and the dot marks the decimals, while the
    // output uses the Brazilian signs. "0" rounds 1234.5 up to 1235, where rounding half to even
    // would give 1234. An empty format falls back to the plain text.
    const struct {
        const char* format;
        const char* text;
    } numbers[] = {{",0.00", "1.234,50"}, {"###,##0.000", "1.234,500"}, {"0", "1235"}, {"R$ ,0.00", "R$ 1.234,50"}, {"", "1234,5"}};
    for (const auto& n : numbers) {
        valor->setDisplayFormat(QString::fromUtf8(n.format));
        EXPECT_EQ(valor->displayText(), QString::fromUtf8(n.text)) << n.format;
    }
    // Minutes are nn, because mm is the month.
    data->setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    EXPECT_EQ(data->displayText(), QStringLiteral("29/02/2024 12:00"));
}

TEST_F(Fields, ValuesChangeOnlyInEditStateAndReadOnlyFieldsRefuse)
{
    auto q = query(QStringLiteral("SELECT * FROM PEDIDO ORDER BY SEQUENCIAL_PEDIDO"));
    q->setCachedUpdates(true);
    q->open();
    Field* numero = q->fieldByName(QStringLiteral("NUMERO_PEDIDO"));
    // The query is open but not yet in edit state, which is enough to refuse the write.
    EXPECT_THROW(numero->setAsString(QStringLiteral("X")), DatabaseError);
    q->edit();
    numero->setReadOnly(true);
    EXPECT_THROW(numero->setAsString(QStringLiteral("X")), DatabaseError);
    numero->setReadOnly(false);
    int changes = 0;
    // Attached after the two refused writes, so the count of 1 further down belongs to the single
    // accepted change. The change to FOTO is another field's and does not reach this handler.
    numero->OnChange = [&](Field&) { ++changes; };
    numero->setAsString(QString());
    EXPECT_TRUE(numero->isNull());
    // The value from before the edit stays readable after the field has become null.
    EXPECT_EQ(numero->oldValue(), QVariant(QStringLiteral("P1")));
    q->fieldByName(QStringLiteral("FOTO"))->setValue(QByteArray("img"));
    EXPECT_TRUE(q->fieldByName(QStringLiteral("FOTO"))->blobModified());
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(q->fieldByName(QStringLiteral("VALOR"))->setAsString(QStringLiteral("abc")), DatabaseError);
}

TEST_F(Fields, CalculatedFieldsFollowTheRow)
{
    auto q = query(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, VALOR FROM PEDIDO ORDER BY SEQUENCIAL_PEDIDO"));
    Field* dobro = q->addCalculatedField(QStringLiteral("DOBRO"), FieldType::Float);
    // Only inside this handler may DOBRO be written. The same setAsFloat further down throws,
    // although the row is being edited.
    q->OnCalcFields = [](DataSet& ds) { ds.fieldByName(QStringLiteral("DOBRO"))->setAsFloat(ds.fieldByName(QStringLiteral("VALOR"))->asFloat() * 2); };
    q->setCachedUpdates(true);
    q->open();
    EXPECT_DOUBLE_EQ(dobro->asFloat(), 21.0);
    q->edit();
    // With automatic calculation on, a changed source field recomputes at once: 4 * 2 = 8.
    q->fieldByName(QStringLiteral("VALOR"))->setAsFloat(4);
    EXPECT_DOUBLE_EQ(dobro->asFloat(), 8.0);
    EXPECT_THROW(dobro->setAsFloat(1), DatabaseError);
    q->setAutoCalcFields(false);  // then only reading and posting a row computes it
    q->fieldByName(QStringLiteral("VALOR"))->setAsFloat(5);
    EXPECT_DOUBLE_EQ(dobro->asFloat(), 8.0);
    q->post();
    EXPECT_DOUBLE_EQ(dobro->asFloat(), 10.0);
    // Reopening must neither drop the calculated field nor add it twice: two selected columns plus
    // DOBRO make 3, and the pointer taken before the first open is still the same field.
    q->close();
    q->open();
    EXPECT_EQ(q->fieldCount(), 3);
    EXPECT_EQ(q->findField(QStringLiteral("DOBRO")), dobro);
}

} // namespace
} // namespace kwtest
