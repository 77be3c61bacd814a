#pragma once
// Splits SQL text of the ERP's dialect into tokens without losing a character: concatenating the
// token texts gives the input back. Comments and program tags ("/*PRG# 0263*/") are tokens of
// their own, so rewriters can keep them untouched.
#include "platform/common/Namespace.h"

#include <string_view>
#include <vector>

KW_NS_BEGIN
namespace data::sqlite {

enum class TokenKind { Space, Comment, String, QuotedName, Number, Word, Parameter, Symbol };

struct SqlToken {
    TokenKind kind;
    std::string_view text;

    bool isTrivia() const { return kind == TokenKind::Space || kind == TokenKind::Comment; }
    bool isSymbol(std::string_view s) const { return kind == TokenKind::Symbol && text == s; }
    // Case-insensitive match of a word (an unquoted identifier or keyword).
    bool isWord(std::string_view upperWord) const;
};

std::vector<SqlToken> tokenizeSql(std::string_view sql);

// Index of the next token at or after `from` that is not blank or comment; tokens.size() if none.
size_t skipTrivia(const std::vector<SqlToken>& tokens, size_t from);
// Index of the ")" matching the "(" at `open`, or tokens.size() when unbalanced.
size_t matchingParen(const std::vector<SqlToken>& tokens, size_t open);

} // namespace data::sqlite
KW_NS_END
