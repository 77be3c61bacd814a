/*
 * Tests names against one pattern before they become part of SQL text. The single form hands back
 * the trimmed name, the list form tests each part between commas, and both report a bad name
 * through one throwing helper.
 */
#include "shell/SqlIdentifier.h"

#include <QRegularExpression>
#include <QStringList>

#include <stdexcept>

KW_NS_BEGIN

namespace {
// The pattern covers the whole text and wants a name after each dot: "A.B" passes, "A..B", "1A"
// and "A B" do not.
const QRegularExpression kIdentifier(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_$#]*(\.[A-Za-z_][A-Za-z0-9_$#]*)*$)"));

[[noreturn]] void refuse(const QString& text, const char* routine)
{
    throw std::invalid_argument(std::string(routine) + ": nome SQL inválido '" + text.toStdString() + "'");
}
} // namespace

bool isSqlIdentifier(const QString& text)
{
    return kIdentifier.match(text.trimmed()).hasMatch();
}

QString requireSqlIdentifier(const QString& text, const char* routine)
{
    if (!isSqlIdentifier(text)) refuse(text, routine);
    return text.trimmed();
}

QString requireSqlIdentifierList(const QString& text, const char* routine)
{
    // Empty parts are kept by the split, so "A,,B", a trailing comma and an empty list are
    // refused.
    for (const QString& part : text.split(u','))
        if (!isSqlIdentifier(part)) refuse(text, routine);
    return text;
}

KW_NS_END
