// Malformed return files: every one ends with a clear error naming the line, never a hang, a crash
// or a read reported as success.
#include "FileTestSupport.h"

#include "bankslips/files/CollectionFiles.h"

using namespace kwtest;

namespace {

// The file number stands at 109 and again at 390, so that one header can serve the cases of bank
// 341 and of bank 104.
QString h400(const char* banco) {
    return Line(400).put(1, "02RETORNO01COBRANCA").put(77, banco).put(95, "150324").put(109, "00042").put(390, "00042");
}

// A detail valid for both 400-character layouts (341/653 and 104).
Line d400() {
    Line l(400);
    // The occurrence is given twice, since the layouts look in different places: 021 at 80 to 82
    // for bank 104 and 06 at 109 for bank 341.
    l.put(1, "102").put(80, "021").put(109, "06").put(153, zeros(13)).put(174, "01").put(176, zeros(13));
    l.put(215, zeros(13)).put(228, zeros(13)).put(241, zeros(13)).put(267, zeros(13)).put(280, zeros(13));
    return l.put(294, "01010101");  // 104 reads 294-299, 341 reads 296-301: both 01/01/2001
}

QString h240() { return Line(240).put(1, "104").put(8, "0").put(143, "2"); }
// The file number is at 184 to 191 and the date, here with a four-digit year, at 192.
QString lote() { return Line(240).put(1, "104").put(9, "T01").put(184, "00000042").put(192, "15032024"); }
Line segT() { return Line(240).put(14, "T").put(16, "06").put(74, "10042024").put(82, zeros(15)).put(199, zeros(15)); }
// Holds the credit date at 146, as the T segment holds the due date at 74. Both must be valid
// dates, so the cases zero one at a time.
Line segU() {
    return Line(240).put(14, "U").put(18, zeros(15)).put(33, zeros(15)).put(48, zeros(15)).put(63, zeros(15))
        .put(108, zeros(15)).put(123, zeros(15)).put(146, "12042024");
}
QString fim240() { return Line(240).put(1, "104").put(8, "5"); }

struct Case {
    const char* what;
    QStringList lines;
    const char* message;
};

// Google Test finds this by argument lookup, so it must stay in the namespace of Case. Without it
// a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// FileTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MalformedReturn : public FileTest, public ::testing::WithParamInterface<Case> {};

TEST_P(MalformedReturn, EndsWithAClearErrorNamingTheLine) {
    const Case& k = GetParam();
    TkwCobranca c;
    // No such file is opened, because the lines are passed in directly. The name is there to
    // appear in the error text.
    c.NomeArquivo = QStringLiteral("RET.TXT");
    EXPECT_BOLETO_ERROR(LerRetornoLinhas(c, k.lines), QString::fromUtf8(k.message));
}

// Also fills the 400-character cases up to three lines, since a return of just two such lines is
// answered with false and not with an error.
const QString t400 = Line(400).put(1, "9");

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedReturn,
    ::testing::Values(
        Case{"341 short detail", {h400("341"), d400().operator QString().left(300), t400},
             "Arquivo RET.TXT, linha 2: o registro tem 300 caracteres, o layout pede 400"},
        Case{"341 letter in amount", {h400("341"), d400().put(160, "X"), t400},
             "Arquivo RET.TXT, linha 2, posições 153 a 165: \"0000000X00000\" não é um número válido"},
        Case{"341 zero credit date", {h400("341"), d400(), d400().put(296, "000000"), t400},
             "Arquivo RET.TXT, linha 3, posições 296 a 301: \"000000\" não é uma data válida"},
        Case{"341 blank occurrence", {h400("341"), d400().put(109, "  "), t400}, "linha 2, posições 109 a 110"},
        Case{"341 header date", {Line(400).put(1, "02RETORNO01COBRANCA").put(77, "341").put(95, "310299"), t400, t400},
             "linha 1, posições 95 a 100: \"310299\" não é uma data válida"},
        Case{"104 zero credit date", {h400("104"), d400().put(294, "000000"), t400},
             "linha 2, posições 294 a 299: \"000000\" não é uma data válida"},
        Case{"104 letters in occurrence", {h400("104"), d400().put(80, "0A1"), t400},
             "linha 2, posições 80 a 82: \"0A1\" não é um número válido"},
        Case{"240 unknown segment", {h240(), lote(), segT(), segU(), Line(240).put(14, "Y"), fim240(), fim240()},
             "Arquivo RET.TXT, linha 5: segmento \"Y\" inesperado; esperado o segmento T"},
        Case{"240 segment U without T", {h240(), lote(), segU(), fim240(), fim240()},
             "linha 3: segmento \"U\" inesperado"},
        Case{"240 short segment", {h240(), lote(), "T", fim240(), fim240()},
             "linha 3: o registro tem 1 caracteres, o layout pede 240"},
        Case{"240 zero credit date", {h240(), lote(), segT(), segU().put(146, "00000000"), fim240(), fim240()},
             "linha 4, posições 146 a 153: \"00000000\" não é uma data válida"},
        Case{"240 zero due date", {h240(), lote(), segT().put(74, "00000000"), fim240(), fim240()},
             "linha 3, posições 74 a 81"},
        Case{"240 short lot header", {h240(), "104", fim240(), fim240()}, "Este não é um lote de retorno de cobrança"},
        Case{"240 lot number", {h240(), Line(240).put(9, "T01").put(184, "ABC"), fim240(), fim240()},
             "linha 2, posições 184 a 191"}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // Test names may hold only letters, digits and underscores, so "341 short detail" becomes
        // 341_short_detail. Two cases must not differ in punctuation alone, as their names would
        // clash.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
