#pragma once
#include "platform/common/Namespace.h"

#include <QString>
#include <QStringList>

KW_NS_BEGIN
namespace boleto {

// The text form of a collection file: one record a line.
// Written in the ANSI code page (1252) without a byte-order mark, every line ended by CR LF, the
// last one included; the file is replaced as a whole or not at all.
void saveRecordLines(const QString& path, const QStringList& lines);

// Read as text: a byte-order mark selects UTF-8 or UTF-16, otherwise the ANSI code page applies.
// A line ends at CR LF, a lone CR or a lone LF; a line end after the last line adds no empty line.
QStringList splitRecordLines(const QByteArray& bytes);
QStringList loadRecordLines(const QString& path);

}  // namespace boleto
KW_NS_END
