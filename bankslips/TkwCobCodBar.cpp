/*
 * Derives both forms of a slip's bar code from Codigo. LinhaDigitavel reorders fixed slices of it,
 * so it relies on all 44 digits being there, and adds a modulo 10 digit to three of them.
 * PadraoBarras encodes the digits in pairs, and Imagem draws that pattern.
 */
#include "bankslips/TkwCobCodBar.h"

#include "bankslips/CheckDigits.h"


KW_NS_BEGIN
namespace boleto {

namespace {

// Widths of the five elements of each digit, narrow "0" and wide "1".
const char* const kDigitPatterns[10] = {"00110", "10001", "01001", "11000", "00101",
                                        "10100", "01100", "00011", "10010", "01010"};

QString withModulo10(const QString& digits) { return digits + QString::number(Modulo10(digits)); }

}  // namespace

QString TkwCobCodBar::LinhaDigitavel() const {
    // Positions counted from 1 in the comments; QString::mid counts from 0.
    const QString f1 = withModulo10(Codigo.mid(0, 4) + Codigo.mid(19, 5));  // 1-4 and 20-24
    const QString f2 = withModulo10(Codigo.mid(24, 10));                    // 25-34
    const QString f3 = withModulo10(Codigo.mid(34, 10));                    // 35-44
    // Position 5 stands alone and positions 6 to 19 close the line, both without an added digit.
    // That makes 10 + 11 + 11 + 1 + 14 = 47 digits, plus three dots and four blanks.
    return f1.left(5) + u'.' + f1.mid(5) + u' ' + f2.left(5) + u'.' + f2.mid(5) + u' ' + f3.left(5) + u'.' +
           f3.mid(5) + u' ' + Codigo.mid(4, 1) + u' ' + Codigo.mid(5, 14);
}

QString TkwCobCodBar::PadraoBarras() const {
    QStringList digits;
    for (QChar c : Codigo) {
        if (c < u'0' || c > u'9') return QStringLiteral("Erro");
        digits << QString::fromLatin1(kDigitPatterns[c.unicode() - u'0']);
    }
    // Digits are encoded two at a time, so an odd count gets a leading zero.
    if (digits.size() % 2 != 0) digits.prepend(QString::fromLatin1(kDigitPatterns[0]));
    QString pattern = QStringLiteral("0000");
    // The first digit of a pair sets the bars and the second the spaces: "12" interleaves 10001
    // and 01001 into 1001000011.
    for (qsizetype pair = 0; pair < digits.size(); pair += 2)
        for (int k = 0; k < 5; ++k) pattern += QString(digits[pair][k]) + digits[pair + 1][k];
    return pattern + QStringLiteral("100");
}

QImage TkwCobCodBar::Imagem(int height) const {
    const QString pattern = PadraoBarras();
    if (pattern == u"Erro") return QImage();
    // Must equal the columns drawn below. For 44 digits it is 4 for the start, 44 * 9 for the
    // digits and 5 for the stop, 405 in all.
    const int width = int(pattern.count(u'0') + 3 * pattern.count(u'1'));
    QImage image(width, height, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    int x = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const int lines = pattern[i] == u'0' ? 1 : 3;
        const bool bar = i % 2 == 0;  // elements alternate bar, space, bar, ... from the first
        for (int l = 0; l < lines; ++l, ++x)
            if (bar)
                for (int y = 0; y < height; ++y) image.setPixel(x, y, 1);
    }
    return image;
}

}  // namespace boleto
KW_NS_END
