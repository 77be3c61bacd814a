// The text print job: the character grid (a golden file), the skip rule, right alignment,
// overwriting, letters without accents, and the monospace PDF read back.
#include "ReportTestSupport.h"

#include "platform/report/TextPrintJob.h"


namespace kw::report::testing {
namespace {

// A small two-page job: a boxed heading, a right-aligned date, styled texts, a page break.
void printSample(TextPrintJob& job)
{
    job.TamanhoQteLinhas = 8;
    job.TamanhoQteColunas = 40;
    job.Abrir();
    job.Imp(1, 2, QStringLiteral("PEDIDO 123"));
    job.ImpD(1, 40, QStringLiteral("DATA 06/05/2024"));
    job.Imp(2, 1, QString(40, QLatin1Char('-')));
    job.ImpF(3, 2, QStringLiteral("CLIENTE    7 - AÇOUGUE SÃO JOÃO"), negrito);
    job.ImpF(4, 2, QStringLiteral("FONE       (11) 5555-0000"), comp17);
    job.Novapagina();
    job.Imp(1, 2, QStringLiteral("CONTINUAÇÃO"));
    job.ImpD(8, 40, QStringLiteral("**Continua**"));
    job.Fechar();
}

TEST(TextPrintJobTest, RendersTheCharacterGridOfEveryPage)
{
    TextPrintJob job;
    printSample(job);
    EXPECT_EQ(job.pageCount(), 2);
    const QString text = job.renderText();
    EXPECT_EQ(text, golden(QStringLiteral("text_job.txt"), text));
}

TEST(TextPrintJobTest, CallsOutsideThePageAreSkippedAndReported)
{
    struct Case {
        int line;
        int column;
        bool skipped;
    };
    const Case cases[] = {{0, 1, true},   {1, 0, true},    {1000, 1, true}, {1, 41, true}, {999, 40, false},
                          {1, 40, false}, {67, 1, false} /* past the page length: kept */};
    for (const Case& c : cases) {
        TextPrintJob job;
        job.TamanhoQteColunas = 40;
        std::vector<TextPrintJob::Call> reported;
        job.OnErro = [&](const TextPrintJob::Call& call) { reported.push_back(call); };
        job.Abrir();
        job.Imp(c.line, c.column, QStringLiteral("X"));
        EXPECT_EQ(job.calls().back().skipped, c.skipped) << c.line << "," << c.column;
        EXPECT_EQ(reported.size(), c.skipped ? 1u : 0u) << c.line << "," << c.column;
        EXPECT_EQ(job.renderText().contains(QLatin1Char('X')), !c.skipped) << c.line << "," << c.column;
    }
}

TEST(TextPrintJobTest, TextIsCutAtTheLastColumnAndLaterTextOverwrites)
{
    TextPrintJob job;
    job.TamanhoQteLinhas = 1;
    job.TamanhoQteColunas = 10;
    job.Abrir();
    job.Imp(1, 6, QStringLiteral("ABCDEFGH"));
    job.Imp(1, 1, QStringLiteral("12345678"));
    job.ImpD(1, 3, QStringLiteral("XYZW"));  // right-aligned at 3: its first letter falls before column 1
    EXPECT_EQ(job.pageLines(1), QStringList{QStringLiteral("YZW45678DE")});
}

TEST(TextPrintJobTest, TransliteratedJobsPrintLettersWithoutAccents)
{
    TextPrintJob job;
    job.transliterate = true;
    job.TamanhoQteLinhas = 1;
    job.Abrir();
    job.Imp(1, 1, QStringLiteral("DESCRIÇÃO UNITÁRIO São João\nfim"));
    EXPECT_EQ(job.pageLines(1), QStringList{QStringLiteral("DESCRICAO UNITARIO Sao Joao fim")});
}

TEST(TextPrintJobTest, PdfPlacesTheLinesInAMonospaceFont)
{
    ensureApplication();
    TextPrintJob job;
    printSample(job);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    writePdf(job, path);
    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("PEDIDO 123")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("CLIENTE    7 - AÇOUGUE SÃO JOÃO")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("**Continua**")));
    // Column positions survive: the right-aligned date ends where the rule line ends.
    const QStringList lines = pages[0].split(QLatin1Char('\n'));
    const auto dateLine = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains("DATA"); });
    const auto ruleLine = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains("-----"); });
    ASSERT_NE(dateLine, lines.end());
    ASSERT_NE(ruleLine, lines.end());
    EXPECT_EQ(dateLine->trimmed().isEmpty(), false);
    EXPECT_NEAR(dateLine->size(), ruleLine->size(), 1);
}

// Dark dots of a grey picture within a box (x and y from the first to before the last).
int ink(const QImage& image, int x0, int x1, int y0, int y1)
{
    int dots = 0;
    for (int y = std::max(0, y0); y < std::min(y1, image.height()); ++y)
        for (int x = std::max(0, x0); x < std::min(x1, image.width()); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dots;
    return dots;
}

// The first column of dots with ink in a band of lines; -1 when the band is blank.
int firstInk(const QImage& image, int y0, int y1)
{
    for (int x = 0; x < image.width(); ++x)
        if (ink(image, x, x + 1, y0, y1) > 0)
            return x;
    return -1;
}

TEST(TextPrintJobTest, OnTheSheetEveryLetterStandsWholeOnItsColumnWhateverItsStyle)
{
    ensureApplication();
    TextPrintJob job;
    job.TamanhoQteLinhas = 4;
    job.TamanhoQteColunas = 120;
    job.FonteTamanhoPadrao = TamanhoFonte::S17cpp;
    job.Abrir();
    job.ImpF(1, 1, QString(119, QLatin1Char(' ')) + QLatin1Char('M'), comp17);  // a full line: its one letter in the last column
    job.ImpF(2, 1, QStringLiteral("M"), comp17);
    job.ImpF(3, 101, QStringLiteral("MMMMM"), normal);  // wider letters, from the same column of the page
    job.ImpF(4, 101, QStringLiteral("MMMMM"), comp17);
    job.Fechar();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    writePdf(job, path);
    constexpr int kDpi = 300;
    const QImage page = pdfPageImage(path, kDpi);
    ASSERT_FALSE(page.isNull());
    const double margin = 0.25 * kDpi, column = kDpi / 17.0, line = kDpi / 6.0;
    const auto x = [&](int c) { return qRound(margin + (c - 1) * column); };
    const auto y = [&](int l) { return qRound(margin + (l - 1) * line); };

    const int letter = ink(page, x(1), x(2), y(2), y(3));
    ASSERT_GT(letter, 0);
    EXPECT_GT(ink(page, x(120), x(121), y(1), y(2)), letter * 9 / 10) << "the last letter is cut";

    for (int l : {3, 4}) {
        const int left = firstInk(page, y(l), y(l + 1));
        EXPECT_NEAR(left, x(101), column / 2) << "line " << l;
    }
}

} // namespace
} // namespace kw::report::testing
