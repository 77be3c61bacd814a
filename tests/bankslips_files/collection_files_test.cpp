/*
 * Exercises the entry points that work on whole files: GerarRemessa, LerRetorno and
 * LerRetornoLinhas. These pick the bank and the layout themselves, from the first title for a
 * remittance and from the lines for a return, and then hand over to that bank. The tests write and
 * read real files in a temporary directory and check the bytes, the movement and layout left in
 * the TkwCobranca, and the error texts. They also fix what happens to titles already held: a good
 * read replaces them and a failed read leaves them alone.
 */
#include "FileTestSupport.h"

#include "bankslips/files/CollectionFiles.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kwtest;

namespace {

class CollectionFiles : public FileTest {
protected:
    // Google Test builds a new fixture for each test, so every test has its own directory, which
    // is deleted with it.
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Opened without the Text flag, so the line ends reach the disk exactly as given. The file is
    // closed when f goes out of scope, before the test reads it. A failed ASSERT_TRUE leaves only
    // this helper, not the calling test.
    void writeFile(const QString& p, const QByteArray& bytes) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QString header400(const char* banco) {
        return Line(400).put(1, "02RETORNO01COBRANCA").put(77, banco).put(95, "150324").put(109, "00042");
    }
    // Holds a valid credit date at 296, 12/04/2024, because the reader refuses zeros there;
    // MissingFileAndFailedReadKeepTheTitles overwrites it to force that error.
    static Line detail341() {
        return Line(400).put(1, "102").put(63, "00001001").put(109, "06").put(153, "0000000123456")
            .put(174, "01").put(176, zeros(13)).put(215, zeros(13)).put(228, zeros(13)).put(241, zeros(13))
            .put(267, zeros(13)).put(280, zeros(13)).put(296, "120424");
    }
    // A collection that already holds one title, to see what a read leaves behind.
    static void comUmTitulo(TkwCobranca& c) {
        TkwTitulo t;
        t.NossoNumero = QStringLiteral("ANTERIOR");
        c.Titulos.Add(t);
    }
};

TEST_F(CollectionFiles, RemittanceNeedsTitles) {
    TkwCobranca c;
    c.NomeArquivo = path("REM.TXT");
    EXPECT_BOLETO_ERROR(GerarRemessa(c), "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    // The check has to come before the file is opened for writing, or an empty file would be left
    // behind.
    EXPECT_FALSE(QFile::exists(c.NomeArquivo));
}

TEST_F(CollectionFiles, RemittanceIsWrittenInAnsiWithCrLfAndSetsTheMovement) {
    // A test remittance stays a test, while another movement, here a test return, becomes a plain
    // remittance. Both rounds write the same path, so the second also shows that an existing file
    // is replaced and not appended to.
    for (auto [antes, depois] : {std::pair{TTipoMovimento::tmRetornoTeste, TTipoMovimento::tmRemessa},
                                 {TTipoMovimento::tmRemessaTeste, TTipoMovimento::tmRemessaTeste}}) {
        TkwCobranca c;
        preencherCobranca(c, QStringLiteral("341"), 2);
        c.Titulos[0].Sacado.Nome = QStringLiteral("Conceição");
        c.NomeArquivo = path("REM.TXT");
        c.TipoMovimento = antes;
        ASSERT_TRUE(GerarRemessa(c));
        EXPECT_EQ(c.TipoMovimento, depois);
        QFile f(c.NomeArquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Header, two titles and trailer make 4 lines of 400 characters plus CR and LF, 1608
        // bytes. This holds only if each character takes one byte.
        EXPECT_EQ(bytes.size(), 4 * 402);
        EXPECT_EQ(bytes.count("\r\n"), 4);
        EXPECT_TRUE(bytes.endsWith("000004\r\n"));
        // 402 skips the header line and its line end, and 234 is position 235, the payer's name.
        // "Conceição" has to arrive there as nine plain letters.
        EXPECT_EQ(bytes.mid(402 + 234, 9), QByteArray("CONCEICAO"));
    }
}

// Bank 1 is named as 001 in its message, so the code is padded to three digits. In both cases the
// error must come before any file exists.
TEST_F(CollectionFiles, RemittanceDispatchByTheFirstTitlesBank) {
    struct Case {
        const char* banco;
        const char* message;
    } cases[] = {
        {"1", "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA"},
        {"998", "Processamento de arquivos remessa / retorno para o banco 998 não está disponível"},
    };
    for (const Case& k : cases) {
        TkwCobranca c;
        preencherCobranca(c, QString::fromLatin1(k.banco), 1);
        c.NomeArquivo = path("REM.TXT");
        EXPECT_BOLETO_ERROR(GerarRemessa(c), k.message);
        EXPECT_FALSE(QFile::exists(c.NomeArquivo));
    }
    TkwCobranca semArquivos;
    preencherCobranca(semArquivos, QStringLiteral("237"), 1);
    semArquivos.NomeArquivo = path("REM.TXT");
    // Bank 237 is a third outcome: the call answers false without an error, so callers must check
    // the result as well as catch BoletoError.
    EXPECT_FALSE(GerarRemessa(semArquivos));
    EXPECT_FALSE(QFile::exists(semArquivos.NomeArquivo));
}

TEST_F(CollectionFiles, ReadsAReturnFileWithByteOrderMarkAndBareLineFeeds) {
    TkwCobranca c;
    c.NomeArquivo = path("RET.TXT");
    // The three leading bytes are the UTF-8 byte order mark. If they stayed in the first line, it
    // would no longer be 400 characters long and the layout would not be recognised.
    writeFile(c.NomeArquivo, "\xEF\xBB\xBF" + (header400("341") + "\n" + detail341() + "\n" + Line(400).put(1, "9") + "\n").toUtf8());
    comUmTitulo(c);
    ASSERT_TRUE(LerRetorno(c));
    EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRetorno);
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB400);
    // One title and not two: the one added beforehand has given way to the one read.
    ASSERT_EQ(c.Titulos.Count(), 1);
    EXPECT_EQ(c.Titulos[0].NossoNumero, QStringLiteral("00001001"));
}

TEST_F(CollectionFiles, A240LineMarkedAsReturnGoesToBank104) {
    const QString header = Line(240).put(1, "104").put(8, "0").put(143, "2");
    const QString lote = Line(240).put(9, "T01").put(184, "00000007").put(192, "01022024");
    // A T segment alone, with no U segment after it, still gives a title. Code 02 at position 16
    // is the confirmed registration checked below.
    const QString t = Line(240).put(14, "T").put(16, "02").put(74, "10042024").put(82, zeros(15)).put(199, zeros(15));
    TkwCobranca c;
    // Passes the lines straight in, with no file on disk. The header is repeated at the end just
    // to close the set.
    ASSERT_TRUE(LerRetornoLinhas(c, {header, lote, t, header, header}));
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB240);
    EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRetorno);
    EXPECT_EQ(c.NumeroArquivo, 7);
    ASSERT_EQ(c.Titulos.Count(), 1);
    EXPECT_EQ(c.Titulos[0].TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroConfirmado);
}

TEST_F(CollectionFiles, ReturnFileChecks) {
    const QString t400 = Line(400).put(1, "9");
    struct Case {
        const char* what;
        QStringList lines;
        const char* message;  // empty: the read answers false
        TLayoutArquivo layout;
    } cases[] = {
        {"two lines", {header400("341"), t400}, "", TLayoutArquivo::laCNAB400},
        {"399 characters", {QString(399, u' '), t400, t400}, "RET.TXT não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400",
         TLayoutArquivo::laOutro},
        {"240 without return mark", {Line(240).put(1, "104").put(143, "1"), t400, t400},
         "RET.TXT não é um arquivo de retorno de cobrança com layout CNAB240", TLayoutArquivo::laCNAB240},
        {"400 without return header", {Line(400).put(1, "01REMESSA01"), t400, t400},
         "RET.TXT não é um arquivo de retorno de cobrança com layout CNAB400", TLayoutArquivo::laCNAB400},
        {"bank without class", {header400("999"), t400, t400},
         "Processamento de arquivos remessa / retorno para o banco 999 não está disponível", TLayoutArquivo::laCNAB400},
        {"bank that refuses", {header400("001"), t400, t400},
         "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA",
         TLayoutArquivo::laCNAB400},
        {"bank without files", {header400("237"), t400, t400}, "", TLayoutArquivo::laCNAB400},
    };
    for (const Case& k : cases) {
        TkwCobranca c;
        c.NomeArquivo = path("RET.TXT");
        writeFile(c.NomeArquivo, (k.lines.join("\r\n") + "\r\n").toLatin1());
        // An empty message picks the cases where the read answers false. Only the error cases
        // start with a title in the collection, to prove that it survives.
        if (*k.message) {
            comUmTitulo(c);
            EXPECT_BOLETO_ERROR(LerRetorno(c), QString::fromUtf8(k.message));
            ASSERT_EQ(c.Titulos.Count(), 1) << k.what << ": a failed read keeps the titles held before";
            EXPECT_EQ(c.Titulos[0].NossoNumero, QStringLiteral("ANTERIOR"));
        } else {
            EXPECT_FALSE(LerRetorno(c)) << k.what;
            EXPECT_EQ(c.Titulos.Count(), 0) << k.what;
        }
        // The layout is recorded even when the read fails: a 240-character line without the return
        // mark still leaves laCNAB240, and 399 characters leave laOutro.
        EXPECT_EQ(c.LayoutArquivo, k.layout) << k.what;
    }
}

TEST_F(CollectionFiles, MissingFileAndFailedReadKeepTheTitles) {
    TkwCobranca c;
    c.NomeArquivo = path("NAO_EXISTE.TXT");
    comUmTitulo(c);
    EXPECT_BOLETO_ERROR(LerRetorno(c), QStringLiteral("O arquivo %1 não foi localizado").arg(c.NomeArquivo));
    EXPECT_EQ(c.Titulos.Count(), 1);

    c.NomeArquivo = path("RET.TXT");
    writeFile(c.NomeArquivo,
              (QStringList{header400("341"), detail341(), detail341().put(296, "000000"), Line(400).put(1, "9")}.join("\r\n"))
                  .toLatin1());
    EXPECT_BOLETO_ERROR(LerRetorno(c), QStringLiteral("Arquivo %1, linha 3, posições 296 a 301").arg(c.NomeArquivo));
    ASSERT_EQ(c.Titulos.Count(), 1);
    EXPECT_EQ(c.Titulos[0].NossoNumero, QStringLiteral("ANTERIOR"));
}

}  // namespace
