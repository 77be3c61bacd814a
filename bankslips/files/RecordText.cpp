/*
 * Moves a collection file between bytes on disk and a list of record lines. saveRecordLines
 * encodes all lines in memory and writes them in one go. loadRecordLines reads the whole file and
 * leaves decoding and splitting to splitRecordLines, which needs no file.
 */
#include "bankslips/files/RecordText.h"

#include "bankslips/files/Cp1252.h"
#include "bankslips/files/FileErrors.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

KW_NS_BEGIN
namespace boleto {

namespace {

QString decodeText(const QByteArray& bytes) {
    if (auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(bytes);
        // A mark left in the text would push every column of the first record one place to the
        // right.
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        return text;
    }
    return decodeCp1252(bytes);
}

}  // namespace

void saveRecordLines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += encodeCp1252(line) + "\r\n";
    QSaveFile file(path);
    // Only commit replaces the target, so a failed open or a short write leaves the old file as it
    // was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throwFileError(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(path, file.errorString()));
}

QStringList splitRecordLines(const QByteArray& bytes) {
    const QString text = decodeText(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start));
        // Skips the LF of a CR LF pair, which would otherwise add an empty record.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
}

QStringList loadRecordLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throwFileError(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(path, file.errorString()));
    return splitRecordLines(file.readAll());
}

}  // namespace boleto
KW_NS_END
