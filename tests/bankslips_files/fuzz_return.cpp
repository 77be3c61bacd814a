// Fuzz target of the return-file reader. As a test it mutates valid return files of every layout
// for a bounded count and time; built with KW_LIBFUZZER (clang, -fsanitize=fuzzer) it is a
// libFuzzer target over the same entry. Every input must end in a result or the set's exception.
#include "bankslips/BoletoError.h"
#include "bankslips/files/CollectionFiles.h"
#include "bankslips/files/FileBanks.h"
#include "bankslips/files/RecordText.h"

#include <QElapsedTimer>

#include <cstdlib>
#include <random>
#include <stdexcept>

using namespace kw::boleto;

namespace {

// Reads one input as a return file. Returns an empty text when the reader behaved (a result or a
// BoletoError), otherwise what went wrong; titles tells how many titles a successful read gave.
QString readOne(const QByteArray& bytes, int* titles = nullptr) {
    const QStringList lines = splitRecordLines(bytes);
    TkwCobranca c;
    c.NomeArquivo = QStringLiteral("FUZZ.RET");
    try {
        if (LerRetornoLinhas(c, lines)) {
            if (c.Titulos.Count() > lines.size()) return QStringLiteral("more titles than lines");
            if (titles) *titles = c.Titulos.Count();
        }
    } catch (const BoletoError&) {
    } catch (const std::exception& e) {
        return QStringLiteral("unexpected exception: ") + QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace

#ifdef KW_LIBFUZZER

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerCollectionFileBanks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!readOne(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))).isEmpty()) std::abort();
    return 0;
}

#else

#include <gtest/gtest.h>

namespace {

QString at(QString line, int pos, const char* text) { return line.replace(pos - 1, int(strlen(text)), QString::fromLatin1(text)); }

QByteArray file(const QStringList& lines) { return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(); }

QList<QByteArray> seeds() {
    QString h400(400, u' ');
    h400 = at(at(at(at(h400, 1, "02RETORNO01COBRANCA"), 95, "150324"), 109, "00042"), 390, "00042");
    QString d400(400, u'0');
    d400 = at(at(at(d400, 1, "1"), 294, "01010101"), 80, "021");
    const QString t400 = at(QString(400, u' '), 1, "9");
    QString h240 = at(at(at(QString(240, u' '), 1, "104"), 8, "0"), 143, "2");
    QString lote = at(at(at(QString(240, u' '), 9, "T01"), 184, "00000042"), 192, "15032024");
    QString t = at(at(at(QString(240, u'0'), 14, "T"), 74, "10042024"), 133, "1");
    QString u = at(at(QString(240, u'0'), 14, "U"), 146, "12042024");
    QList<QByteArray> out;
    for (const char* banco : {"341", "653", "104"})
        out << file({at(h400, 77, banco), d400, d400, t400});
    out << file({h240, lote, t, u, t, u, h240, h240});
    return out;
}

// One random change of a valid file: a byte, a cut, a line doubled or dropped, random bytes.
QByteArray mutate(QByteArray b, std::mt19937& rng) {
    static const char kAlphabet[] = "0123456789 TUY19\r\n\x80\xC3\xEF\xBB\xBF\xFF\xFE";
    auto pick = [&](qsizetype n) { return qsizetype(std::uniform_int_distribution<qsizetype>(0, std::max<qsizetype>(n - 1, 0))(rng)); };
    const int changes = 1 + int(pick(4));
    for (int i = 0; i < changes && !b.isEmpty(); ++i) {
        switch (pick(5)) {
        case 0: b[pick(b.size())] = kAlphabet[pick(sizeof kAlphabet - 1)]; break;
        case 1: b.truncate(pick(b.size())); break;
        case 2: { const qsizetype from = pick(b.size()); b.insert(from, b.mid(from, 402)); break; }
        case 3: b.remove(pick(b.size()), 1 + pick(402)); break;
        default: b.insert(pick(b.size()), QByteArray(int(pick(8)) + 1, kAlphabet[pick(sizeof kAlphabet - 1)])); break;
        }
    }
    return b;
}

TEST(ReturnFuzz, MutatedReturnFilesEndInAResultOrAClearError) {
    registerCollectionFileBanks();
    const QList<QByteArray> valid = seeds();
    for (const QByteArray& s : valid) {
        int titles = 0;
        ASSERT_TRUE(readOne(s, &titles).isEmpty());
        ASSERT_EQ(titles, 2) << "seed does not read: " << s.left(20).constData();
    }
    std::mt19937 rng(20241217);
    QElapsedTimer clock;
    clock.start();
    int runs = 0;
    int read = 0;
    for (; runs < 5000 && clock.elapsed() < 3000; ++runs) {
        const QByteArray input = mutate(valid[runs % valid.size()], rng);
        int titles = -1;
        const QString fault = readOne(input, &titles);
        ASSERT_TRUE(fault.isEmpty()) << fault.toStdString() << " on input " << input.toHex().constData();
        read += titles > 0;
    }
    EXPECT_GT(runs, 100);
    EXPECT_GT(read, 0) << "no mutated file was read to the end: the mutations are too coarse";
}

}  // namespace

#endif
