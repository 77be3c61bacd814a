/*
 * Small helpers for text, dates and rounding that keep no state and return new values. The
 * trimming and padding routines build on one another and treat only the plain space as a blank, so
 * tabs and line breaks stay in the text.
 */
#include "shell/Rotinas.h"

#include <array>
#include <cmath>

KW_NS_BEGIN

namespace {
constexpr QChar kBlank = u' ';
}

QString SomenteNumeros(const QString& texto)
{
    QString out;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') out += c;
    return out;
}

QString ReplicaCaractere(QChar caractere, int quantidade)
{
    // A count of zero or less gives empty text; AlinhaDireita relies on this when the text is
    // already wider than the column.
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString ReplicaTexto(const QString& texto, int quantidade)
{
    return quantidade > 0 ? texto.repeated(quantidade) : QString();
}

QString TiraBrancosDireita(const QString& texto)
{
    qsizetype end = texto.size();
    while (end > 0 && texto[end - 1] == kBlank) --end;
    return texto.left(end);
}

QString TiraBrancosEsquerda(const QString& texto)
{
    qsizetype start = 0;
    while (start < texto.size() && texto[start] == kBlank) ++start;
    return texto.mid(start);
}

QString TiraBrancos(const QString& texto)
{
    // The two ends are independent, so the order of the calls does not matter; text made only of
    // blanks becomes empty.
    return TiraBrancosEsquerda(TiraBrancosDireita(texto));
}

QString AlinhaDireita(const QString& texto, int largura)
{
    return ReplicaCaractere(kBlank, largura - static_cast<int>(texto.size())) + TiraBrancos(texto);
}

QString JustificaTexto(const QString& texto, int largura)
{
    const qsizetype length = texto.size();
    // Text that is too long is cut to the width, while a single word with no blank comes back
    // unpadded and shorter than the width.
    if (length >= largura) return texto.left(largura);
    if (!texto.contains(kBlank)) return texto;

    QString out = texto;
    qsizetype position = 0;  // 0-based current position
    // Adds one blank per step, moving from gap to gap. "a b c" at width 8 needs three: the first
    // widens the gap after a, the second the gap after b, and the third finds no further gap and
    // goes in before c, giving gaps of two and three blanks.
    for (qsizetype step = 0; step < largura - length; ++step) {
        const qsizetype blank = out.mid(position, length).indexOf(kBlank);
        if (blank >= 0) {
            out.insert(position + blank + 1, kBlank);
            position += blank + 2;
        } else {
            out.insert(position, kBlank);
            position += 1;
        }
    }
    return out;
}

QString NomeMes(int mes)
{
    static const std::array<const char16_t*, 12> kNomes = {u"Janeiro", u"Fevereiro", u"Março",    u"Abril",
                                                          u"Maio",    u"Junho",     u"Julho",    u"Agosto",
                                                          u"Setembro", u"Outubro",  u"Novembro", u"Dezembro"};
    // Months count from 1, the array from 0; a number outside 1 to 12 gives empty text instead of
    // reading past the array.
    if (mes < 1 || mes > 12) return QString();
    return QString::fromUtf16(kNomes[static_cast<std::size_t>(mes - 1)]);
}

TPartesDataHora DecompoeDataHora(const QDateTime& dataHora)
{
    const QDate d = dataHora.date();
    const QTime t = dataHora.time();
    auto u16 = [](int v) { return static_cast<std::uint16_t>(v); };
    // The values fill the structure by position, so their order must follow its declaration; the
    // casts are needed because braces refuse narrowing from int.
    return {u16(d.year()), u16(d.month()), u16(d.day()), u16(t.hour()), u16(t.minute()), u16(t.second()), u16(t.msec())};
}

QDateTime PrimeiroDiaMes(const QDate& data)
{
    // 17 March 2024 gives 1 March 2024 at 00:00, in local time.
    return QDateTime(QDate(data.year(), data.month(), 1), QTime(0, 0));
}

QDateTime PrimeiroDiaMes(const QDateTime& data)
{
    // Only the date part is passed on, so the time of day and the time zone of the argument are
    // dropped.
    return PrimeiroDiaMes(data.date());
}

double ArredondaCasas(double valor, int casas)
{
    const double escala = std::pow(10.0, casas);
    const double escalado = valor * escala;
    // Beyond 2^52 a double has no fraction left to round (and the scaled value may be infinite):
    // the value is already as exact as that many places can show.
    if (!std::isfinite(escalado) || std::fabs(escalado) >= 4503599627370496.0) return valor;
    // In the default rounding mode a tie goes to the even neighbour: 0.125 with two places scales
    // to 12.5 and gives 0.12, while 0.375 scales to 37.5 and gives 0.38.
    return std::nearbyint(escalado) / escala;
}

KW_NS_END
