#pragma once
// Table, column, sequence and key-column names reach the global routines as SQL fragments written
// by program code. They are checked to be plain (optionally schema-qualified) identifiers before
// they become part of a statement, so no data or typed text can ever change what the statement does.
#include "platform/common/Namespace.h"

#include <QString>

KW_NS_BEGIN

// Letters, digits, "_", "$", "#" and dots, starting with a letter or "_" (blanks around allowed).
bool isSqlIdentifier(const QString& text);
// The trimmed identifier; throws std::invalid_argument naming the routine and the text otherwise.
QString requireSqlIdentifier(const QString& text, const char* routine);
// A comma-separated list of identifiers (a column list), each checked; returned as given.
QString requireSqlIdentifierList(const QString& text, const char* routine);

KW_NS_END
