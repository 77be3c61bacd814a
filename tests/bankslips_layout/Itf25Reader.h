#pragma once
// Reads an Interleaved 2 of 5 bar code back from a picture, by the symbology's rules alone: a row
// of the picture is cut into runs of dark and light; after a light quiet zone the start code is
// four narrow elements (bar, space, bar, space); then each pair of digits is five bars carrying the
// first digit interleaved with five spaces carrying the second, two of every five wide; the stop
// code is a wide bar, a narrow space and a narrow bar. Narrow and wide are told apart at twice the
// narrow width measured in the start code.
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace itf25 {

struct LeituraItf {
    QString digitos;
    double modulo = 0;       // the narrow element's mean width, in pixels
    double razaoLargo = 0;   // the wide elements' mean width over the narrow ones'
};

// img in 8-bit grey.
inline std::optional<LeituraItf> lerLinhaItf(const QImage& img, int y)
{
    const uchar* linha = img.constScanLine(y);
    static const char* const kDigitos[10] = {"00110", "10001", "01001", "11000", "00101",
                                             "10100", "01100", "00011", "10010", "01010"};
    std::vector<int> runs;  // dark first
    bool escuro = false;
    int inicio = 0;
    int primeiroEscuro = -1;
    for (int x = 0; x <= img.width(); ++x) {
        const bool e = x < img.width() && linha[x] < 128;
        if (x == img.width() || e != escuro) {
            if (escuro || primeiroEscuro >= 0)
                runs.push_back(x - inicio);
            if (e && primeiroEscuro < 0)
                primeiroEscuro = x;
            escuro = e;
            inicio = x;
        }
    }
    if (primeiroEscuro < 0 || runs.size() < 4 + 10 + 3)
        return std::nullopt;
    const double modulo = (runs[0] + runs[1] + runs[2] + runs[3]) / 4.0;
    if (modulo < 1 || primeiroEscuro < 10 * modulo)  // no quiet zone before the code
        return std::nullopt;
    for (int i = 0; i < 4; ++i)
        if (runs[std::size_t(i)] > 1.5 * modulo)
            return std::nullopt;
    const auto largo = [&](int w) { return w > 2 * modulo; };
    LeituraItf leitura;
    double somaEstreitos = 0, somaLargos = 0;
    int nEstreitos = 0, nLargos = 0;
    std::size_t i = 4;
    while (i + 10 <= runs.size()) {
        QString barras, espacos;
        for (int k = 0; k < 5; ++k) {
            barras += largo(runs[i + 2 * std::size_t(k)]) ? u'1' : u'0';
            espacos += largo(runs[i + 2 * std::size_t(k) + 1]) ? u'1' : u'0';
        }
        int d1 = -1, d2 = -1;
        for (int d = 0; d < 10; ++d) {
            if (barras == QLatin1String(kDigitos[d])) d1 = d;
            if (espacos == QLatin1String(kDigitos[d])) d2 = d;
        }
        if (d1 < 0 || d2 < 0)
            break;
        for (std::size_t k = i; k < i + 10; ++k) {
            if (largo(runs[k])) {
                somaLargos += runs[k];
                ++nLargos;
            } else {
                somaEstreitos += runs[k];
                ++nEstreitos;
            }
        }
        leitura.digitos += QString::number(d1) + QString::number(d2);
        i += 10;
    }
    // The stop code: wide bar, narrow space, narrow bar, then light to the end of the row.
    if (i + 3 > runs.size() || !largo(runs[i]) || largo(runs[i + 1]) || largo(runs[i + 2]))
        return std::nullopt;
    if (leitura.digitos.isEmpty() || nEstreitos == 0 || nLargos == 0)
        return std::nullopt;
    leitura.modulo = somaEstreitos / nEstreitos;
    leitura.razaoLargo = (somaLargos / nLargos) / leitura.modulo;
    return leitura;
}

// The code as read across the middle of the first band of rows that read as a whole code (its
// edge rows are partly covered, and their bars thinner).
inline std::optional<LeituraItf> lerItf(const QImage& imagem)
{
    const QImage img = imagem.convertToFormat(QImage::Format_Grayscale8);
    int primeira = 0;
    while (primeira < img.height() && !lerLinhaItf(img, primeira))
        ++primeira;
    if (primeira == img.height())
        return std::nullopt;
    int ultima = primeira;
    while (ultima + 1 < img.height() && lerLinhaItf(img, ultima + 1))
        ++ultima;
    return lerLinhaItf(img, (primeira + ultima) / 2);
}

} // namespace itf25
