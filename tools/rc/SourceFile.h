// SourceFile.h: reads resource source (UTF-8, line by line) into tokens, with positions for errors.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

struct SourcePosition {
    std::string file;
    int line = 0;
    int column = 0; // 1-based, in characters; 0 when the whole line is meant
};

// A fault in a source file, told as "file:line:column: error: message".
class SourceError : public std::runtime_error {
  public:
    SourceError(const SourcePosition& where, const std::string& message);
};

enum class TokenKind { Word, String, Comma, Equals };

struct Token {
    TokenKind kind = TokenKind::Word;
    std::string text; // a word as written; a string's code page 1252 bytes, escapes resolved
    int column = 0;
};

struct SourceLine {
    int number = 0;
    std::vector<Token> tokens; // never empty: blank and comment-only lines are dropped
};

// Splits source text into lines of tokens. Words are runs of letters, digits and "_.-+";
// strings are in double quotes with the escapes \r \n \t \\ \"; "//" starts a comment.
// Throws SourceError on malformed UTF-8, a character that code page 1252 lacks, a control
// character, an unknown escape or an unterminated string.
std::vector<SourceLine> TokenizeSource(const std::string& file, std::string_view text);
std::vector<SourceLine> ReadSourceFile(const std::string& file);

// A word read as an integer: decimal or 0x hexadecimal, with an optional minus sign.
std::optional<int64_t> ParseInteger(std::string_view word);
// A word that names something: a letter or "_" first, then letters, digits, "_" and ".".
bool IsName(std::string_view word);

// Walks the tokens of one line, failing with the line's position when they do not fit.
class LineCursor {
  public:
    LineCursor(const std::string& file, const SourceLine& line) : m_file(file), m_line(line) {}
    bool AtEnd() const { return m_next == m_line.tokens.size(); }
    const Token* Peek() const { return AtEnd() ? nullptr : &m_line.tokens[m_next]; }
    // The next token, which must be of the given kind; what names it in the error.
    const Token& Take(TokenKind kind, const char* what);
    void Comma() { Take(TokenKind::Comma, "a comma"); }
    void End();
    SourcePosition PositionOf(const Token& token) const;
    SourcePosition Here() const; // the next token, or the end of the line
    [[noreturn]] void Fail(const Token& token, const std::string& message) const;
    const std::string& File() const { return m_file; }

  private:
    const std::string& m_file;
    const SourceLine& m_line;
    size_t m_next = 0; // index of the next token
};

} // namespace rc
