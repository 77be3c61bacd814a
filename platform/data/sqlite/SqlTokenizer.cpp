/*
 * Cuts SQL text into consecutive tokens in one pass from left to right and offers helpers to walk
 * over the result. The first character, sometimes with the one after it, decides the kind of a
 * token, and a small scanner finds its end. Tokens are views into the input, so the text must
 * outlive them.
 */
#include "platform/data/sqlite/SqlTokenizer.h"

#include <cctype>

KW_NS_BEGIN
namespace data::sqlite {

namespace {

// Bytes from 0x80 up count as letters, which keeps a multi-byte UTF-8 character inside one word.
bool isWordStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool isWordChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80; }

// End of a quoted run starting at `i` (the opening quote); a doubled quote stays inside.
size_t quotedEnd(std::string_view s, size_t i, char quote)
{
    for (size_t j = i + 1; j < s.size(); ++j) {
        if (s[j] != quote) continue;
        // In 'it''s' the quotes at 3 and 4 are a pair and are skipped; the one at 6 closes, so the
        // end is 7. An unclosed quote runs to the end of the text.
        if (j + 1 < s.size() && s[j + 1] == quote) { ++j; continue; }
        return j + 1;
    }
    return s.size();
}

size_t numberEnd(std::string_view s, size_t i)
{
    size_t j = i;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
    if (j < s.size() && s[j] == '.') {
        ++j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
    }
    // An exponent counts only with a digit behind it: 2e+3 is one number, while 1else gives the
    // number 1 and the word else.
    if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
        size_t k = j + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
        if (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) {
            j = k;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
        }
    }
    return j;
}

size_t symbolLength(std::string_view s, size_t i)
{
    static constexpr std::string_view twoChar[] = {"||", ":=", "<=", ">=", "<>", "!=", "=>", ".."};
    for (auto t : twoChar)
        if (s.substr(i, 2) == t) return 2;
    return 1;
}

} // namespace

bool SqlToken::isWord(std::string_view upperWord) const
{
    // `upperWord` must be given in capitals, since only the token's side is converted.
    if (kind != TokenKind::Word || text.size() != upperWord.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != upperWord[i]) return false;
    return true;
}

std::vector<SqlToken> tokenizeSql(std::string_view s)
{
    std::vector<SqlToken> out;
    out.reserve(s.size() / 3 + 4);
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Each branch ends past `i`, so the loop advances and no character is left out.
        size_t end = i + 1;
        TokenKind kind = TokenKind::Symbol;
        if (std::isspace(c)) {
            kind = TokenKind::Space;
            while (end < s.size() && std::isspace(static_cast<unsigned char>(s[end]))) ++end;
        } else if (c == '-' && s.substr(i, 2) == "--") {
            kind = TokenKind::Comment;
            // The line break is not part of the comment and starts the next blank token.
            end = s.find('\n', i);
            end = end == std::string_view::npos ? s.size() : end;
        } else if (c == '/' && s.substr(i, 2) == "/*") {
            kind = TokenKind::Comment;
            end = s.find("*/", i + 2);
            end = end == std::string_view::npos ? s.size() : end + 2;
        } else if (c == '\'') {
            kind = TokenKind::String;
            end = quotedEnd(s, i, '\'');
        } else if (c == '"') {
            kind = TokenKind::QuotedName;
            end = quotedEnd(s, i, '"');
        } else if (std::isdigit(c) || (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            kind = TokenKind::Number;
            end = numberEnd(s, i);
        } else if (isWordStart(c)) {
            kind = TokenKind::Word;
            while (end < s.size() && isWordChar(static_cast<unsigned char>(s[end]))) ++end;
        } else if (c == ':' && i + 1 < s.size() && (isWordChar(static_cast<unsigned char>(s[i + 1])))) {
            // The colon stays in the token's text. In := no word character follows it, so that
            // falls through to the symbols.
            kind = TokenKind::Parameter;
            while (end < s.size() && isWordChar(static_cast<unsigned char>(s[end]))) ++end;
        } else {
            end = i + symbolLength(s, i);
        }
        out.push_back({kind, s.substr(i, end - i)});
        i = end;
    }
    return out;
}

size_t skipTrivia(const std::vector<SqlToken>& tokens, size_t from)
{
    while (from < tokens.size() && tokens[from].isTrivia()) ++from;
    return from;
}

size_t matchingParen(const std::vector<SqlToken>& tokens, size_t open)
{
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        // Parentheses within strings and comments do not count, as they are not symbol tokens.
        if (tokens[i].isSymbol("(")) ++depth;
        else if (tokens[i].isSymbol(")") && --depth == 0) return i;
    }
    return tokens.size();
}

} // namespace data::sqlite
KW_NS_END
