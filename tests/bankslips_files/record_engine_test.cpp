/*
 * Checks the fixed-width record engine and the text coding it rests on. A sample struct goes out
 * through one table of fields and comes back through another; each row gives a start counted from
 * 1, a width, a kind and, where a value is needed, a lambda that reaches the struct. The write
 * helper ties the output table to its width of 46, and the record tests mostly compare, slice or
 * damage a line it made. The last three tests leave the tables and check Windows-1252 coding, line
 * splitting and file saving byte by byte.
 */
#include "bankslips/files/Cp1252.h"
#include "bankslips/BoletoError.h"
#include "bankslips/files/RecordLayout.h"
#include "bankslips/files/RecordText.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace kw::boleto;

namespace {

struct Sample {
    QString name;
    QString code;
    Currency amount;
    QDateTime when;
};

// The rows must follow one another without a gap: the last starts at 43 with width 4, so it ends
// at 46, the width that write passes.
constexpr OutField<Sample> kSampleOut[] = {
    {1, 2, OutKind::Literal, nullptr, "01"},
    {3, 6, OutKind::Alpha, [](const Sample& s) { return FieldValue::ofText(s.name); }},
    {9, 4, OutKind::Numeric, [](const Sample& s) { return FieldValue::ofText(s.code); }},
    {13, 5, OutKind::Amount, [](const Sample& s) { return FieldValue::ofAmount(s.amount); }},
    {18, 6, OutKind::DateDDMMYY, [](const Sample& s) { return FieldValue::ofDate(s.when); }},
    {24, 8, OutKind::DateDDMMYYYYOrZeros, [](const Sample& s) { return FieldValue::ofDate(s.when); }},
    {32, 6, OutKind::TimeHHMMSS, [](const Sample& s) { return FieldValue::ofDate(s.when); }},
    {38, 2, OutKind::Blanks},
    {40, 3, OutKind::Zeros},
    {43, 4, OutKind::Sequence},
};

// Reading may skip positions: 1 to 2 and 24 to 46 have no row here, so the four-digit year is
// never read back.
constexpr InField<Sample> kSampleIn[] = {
    {3, 6, InKind::TextTrimmed, [](Sample& s, const FieldValue& v) { s.name = v.text; }},
    {9, 4, InKind::Integer, [](Sample& s, const FieldValue& v) { s.code = v.text; }},
    {13, 5, InKind::Amount, [](Sample& s, const FieldValue& v) { s.amount = v.amount; }},
    {18, 6, InKind::DateDDMMYY, [](Sample& s, const FieldValue& v) { s.when = v.when; }},
};

QString write(const Sample& s, qint64 seq = 7) { return writeRecord<Sample>(kSampleOut, 46, s, seq); }

}  // namespace

TEST(RecordEngine, WritesEveryKindAtItsPositions) {
    // The values are picked to change on the way: the name is upper-cased and loses its accent,
    // 12345 keeps its last four digits as 2345, and raw 123456, which is 12.3456 at four decimals,
    // rounds to 12.35 and prints as 01235.
    const Sample s{QStringLiteral("joão x"), QStringLiteral("12345"), Currency::fromRaw(123456),
                   QDateTime(QDate(2024, 1, 10), QTime(13, 5, 9))};
    EXPECT_EQ(write(s), QStringLiteral("01JOAO X23450123510012410012024130509  0000007"));
}

TEST(RecordEngine, ZeroDateWritesTheBaseDateOrZeros) {
    // A default Sample holds a null date, which the six-digit kind prints as 30/12/99 and the
    // OrZeros kind as zeros. mid counts from 0, so 17 is position 18.
    const QString line = write(Sample{});
    EXPECT_EQ(line.mid(17, 6), QStringLiteral("301299"));
    EXPECT_EQ(line.mid(23, 8), QStringLiteral("00000000"));
}

TEST(RecordEngine, AmountRoundsToCentsAndRefusesWhatDoesNotFit) {
    Sample s;
    s.amount = Currency::fromRaw(995050);  // 99.505 -> 99.51
    EXPECT_EQ(write(s).mid(12, 5), QStringLiteral("09951"));
    s.amount = Currency::fromRaw(1000000000);  // 100000.00 needs 8 digits
    EXPECT_THROW(write(s), BoletoError);
    s.amount = Currency::fromRaw(-100);
    EXPECT_THROW(write(s), BoletoError);
}

TEST(RecordEngine, LayoutWithAGapIsAProgrammingFault) {
    // Position 3 has no row, while the last row does end at the width of 5, so the gap alone
    // causes the error.
    constexpr OutField<Sample> gap[] = {{1, 2, OutKind::Blanks}, {4, 2, OutKind::Blanks}};
    EXPECT_THROW((writeRecord<Sample>(gap, 5, Sample{})), std::logic_error);
    constexpr OutField<Sample> wrongLiteral[] = {{1, 3, OutKind::Literal, nullptr, "01"}};
    EXPECT_THROW((writeRecord<Sample>(wrongLiteral, 3, Sample{})), std::logic_error);
}

TEST(RecordEngine, ReadsWhatItWrote) {
    const Sample s{QStringLiteral("ABC"), QStringLiteral("0042"), Currency::fromRaw(98700), QDateTime(QDate(1970, 5, 1), QTime(0, 0))};
    const QString line = write(s);
    const QString file;
    Sample back;
    readRecord<Sample>(kSampleIn, 46, RecordLine{line, 3, file}, back);
    EXPECT_EQ(back.name, QStringLiteral("ABC"));
    // The Integer kind drops leading zeros, so 0042 does not come back as it was stored.
    EXPECT_EQ(back.code, QStringLiteral("42"));
    EXPECT_EQ(back.amount, Currency::fromRaw(98700));
    EXPECT_EQ(back.when, s.when);
}

TEST(RecordEngine, TwoDigitYearsPivotAt70) {
    for (auto [yy, year] : {std::pair{"69", 2069}, {"70", 1970}, {"00", 2000}}) {
        Sample s{QStringLiteral("A"), QStringLiteral("1"), Currency{}, QDateTime(QDate(2001, 2, 3), QTime(0, 0))};
        QString line = write(s);
        // Index 21 is position 22, the YY of the date at 18. The date at 24 still says 2001, but
        // no input row reads it.
        line.replace(21, 2, QString::fromLatin1(yy));
        const QString file;
        Sample back;
        readRecord<Sample>(kSampleIn, 46, RecordLine{line, 2, file}, back);
        EXPECT_EQ(back.when.date().year(), year) << yy;
    }
}

// The short line must fail on its length alone, as no input row reaches position 46. Zeros are
// refused as a six-digit date on reading, though another output kind writes them for a null date.
TEST(RecordEngine, MalformedRecordsNameTheLineAndField) {
    const QString good = write(Sample{QStringLiteral("A"), QStringLiteral("1"), Currency::fromRaw(100),
                                      QDateTime(QDate(2024, 3, 15), QTime(0, 0))});
    struct Case {
        const char* what;
        QString line;
        const char* expected;
    } cases[] = {
        {"short line", good.left(45), "Arquivo RET.TXT, linha 4: o registro tem 45 caracteres, o layout pede 46"},
        {"long line", good + u'X', "o registro tem 47 caracteres"},
        {"letter in number", QString(good).replace(9, 1, u'X'), "linha 4, posições 9 a 12: \"0X01\" não é um número válido"},
        {"blank amount", QString(good).replace(12, 5, QStringLiteral("     ")), "posições 13 a 17: \"     \" não é um número válido"},
        {"zero date", QString(good).replace(17, 6, QStringLiteral("000000")), "posições 18 a 23: \"000000\" não é uma data válida"},
        {"impossible date", QString(good).replace(17, 6, QStringLiteral("310224")), "não é uma data válida"},
        {"sign in amount", QString(good).replace(12, 5, QStringLiteral("-0001")), "não é um número válido"},
    };
    const QString file = QStringLiteral("RET.TXT");
    for (const Case& c : cases) {
        Sample back;
        try {
            readRecord<Sample>(kSampleIn, 46, RecordLine{c.line, 4, file}, back);
            // Reached only if the line was accepted. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const BoletoError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expected))) << c.what << ": " << e.what();
        }
    }
}

TEST(RecordText, Cp1252CoversTheHighControlsAndLatin1) {
    const QString text = QStringLiteral("€ŠœŸ çÃé ~");
    const QByteArray bytes = encodeCp1252(text);
    // The first four characters sit in 0x80 to 0x9F, where Latin-1 has only controls; the accented
    // letters have the same bytes in both.
    EXPECT_EQ(bytes, QByteArray("\x80\x8A\x9C\x9F \xE7\xC3\xE9 ~"));
    EXPECT_EQ(decodeCp1252(bytes), text);
    EXPECT_EQ(encodeCp1252(QStringLiteral("ĀΩ")), QByteArray("??"));
}

TEST(RecordText, SplitsAtEveryKindOfLineEnd) {
    struct Case {
        // The UTF-16 case states its length of 10 because a zero byte would otherwise end it. Its
        // literal is split after FE because the next character, a, is a hex digit and would join
        // the escape.
        QByteArray bytes;
        // A final line end adds no empty line, but an empty line between two ends is kept. Without
        // a byte order mark, the byte E7 reads as Windows-1252.
        QStringList lines;
    } cases[] = {
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"", {}},
        {"\xEF\xBB\xBF" "\xC3\xA7" "\n", {QStringLiteral("ç")}},
        {"\xE7\n", {QStringLiteral("ç")}},
        {QByteArray("\xFF\xFE" "a\0\r\0\n\0b\0", 10), {"a", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitRecordLines(c.bytes), c.lines) << c.bytes.toHex().constData();
}

TEST(RecordText, SavesAnsiWithCrLfAfterEveryLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("REM.TXT"));
    saveRecordLines(path, {QStringLiteral("AÇÃO"), QStringLiteral("B")});
    QFile f(path);
    // Opened without the Text flag, so the CR LF pairs are compared as they stand on disk.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("A\xC7\xC3O\r\nB\r\n"));
    EXPECT_EQ(loadRecordLines(path), (QStringList{QStringLiteral("AÇÃO"), QStringLiteral("B")}));
    EXPECT_THROW(saveRecordLines(dir.filePath(QStringLiteral("no/such/dir/x")), {}), BoletoError);
}
