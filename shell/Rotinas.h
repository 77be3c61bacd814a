#pragma once
// Unit Rotinas: small, stateless text and date routines, used mostly by the certificate printers
// that lay out fixed-width text on pre-printed forms. "Blank" means the space character only.
#include "platform/common/Namespace.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

KW_NS_BEGIN

struct TPartesDataHora {
    std::uint16_t Ano;
    std::uint16_t Mes;
    std::uint16_t Dia;
    std::uint16_t Hora;
    std::uint16_t Minuto;
    std::uint16_t Segundo;
    std::uint16_t Milissegundo;
    bool operator==(const TPartesDataHora&) const = default;
};

// The digits "0" to "9" of the text, in order.
QString SomenteNumeros(const QString& texto);
// The character repeated `quantidade` times; empty for 0 or less.
QString ReplicaCaractere(QChar caractere, int quantidade);
// The text repeated `quantidade` times; empty for 0 or less.
QString ReplicaTexto(const QString& texto, int quantidade);
QString TiraBrancosDireita(const QString& texto);
QString TiraBrancosEsquerda(const QString& texto);
// Both ends; tabs and other white space stay.
QString TiraBrancos(const QString& texto);
// Blanks in front up to `largura`, counted from the untrimmed length, then the trimmed text.
// A longer text is returned trimmed, never cut.
QString AlinhaDireita(const QString& texto, int largura);
// Widens the gaps between words, left to right, until the text is `largura` long; a longer
// text is cut to `largura`; a text without blanks is returned unchanged.
QString JustificaTexto(const QString& texto, int largura);
// "Janeiro" .. "Dezembro"; empty outside 1..12.
QString NomeMes(int mes);
TPartesDataHora DecompoeDataHora(const QDateTime& dataHora);
// The first day of the date's month, at midnight.
QDateTime PrimeiroDiaMes(const QDateTime& data);
QDateTime PrimeiroDiaMes(const QDate& data);
// Rounded to `casas` decimals (0..255), ties to the even neighbour.
double ArredondaCasas(double valor, int casas);

KW_NS_END
