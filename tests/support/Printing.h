/*
 * GoogleTest finds these overloads by argument-dependent lookup, so they stand in the global
 * namespace beside the Qt types, and a null variant prints differently from an empty text.
 */
#pragma once
// Readable Qt texts in GoogleTest's failure messages.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}'; }
inline void PrintTo(const QVariant& value, std::ostream* os)
{
    if (value.isNull()) *os << "null";
    else *os << value.typeName() << ' ' << '"' << value.toString().toStdString() << '"';
}
