// SourceFile.cpp: the tokenizer shared by the layout and the edition texts.
#include "SourceFile.h"

#include "CodePage1252.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace rc {

namespace {

std::string Describe(const SourcePosition& where, const std::string& message) {
    std::string text = where.file;
    if (where.line > 0)
        text.append(":").append(std::to_string(where.line));
    if (where.line > 0 && where.column > 0)
        text.append(":").append(std::to_string(where.column));
    return text.append(": error: ").append(message);
}

// Signs and dots count as word characters, so "-5" and "Menu.Open" each arrive as one token. So
// does "10-4", which is one word here and is turned down only later, by ParseInteger or IsName.
bool IsWordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-' || c == '+';
}

// Tokenizes one line; column counts characters, not bytes.
class LineScanner {
  public:
    LineScanner(const std::string& file, int number, std::string_view text)
        : m_file(file), m_number(number), m_text(text) {}

    std::vector<Token> Scan() {
        std::vector<Token> tokens;
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos];
            if (c == ' ' || c == '\t') {
                // A tab moves the column by one, like a space.
                Advance(1);
            } else if (m_text.substr(m_pos, 2) == "//") {
                // A "//" inside quotes never gets here, because ScanString consumes a string up to
                // its closing quote in one go.
                break;
            } else if (c == ',' || c == '=') {
                tokens.push_back({c == ',' ? TokenKind::Comma : TokenKind::Equals, {}, m_column});
                Advance(1);
            } else if (c == '"') {
                tokens.push_back(ScanString());
            } else if (IsWordCharacter(c)) {
                tokens.push_back(ScanWord());
            } else {
                Fail(m_column, "unexpected character '" + Character() + "'");
            }
        }
        return tokens;
    }

  private:
    Token ScanWord() {
        Token token{TokenKind::Word, {}, m_column};
        while (m_pos < m_text.size() && IsWordCharacter(m_text[m_pos])) {
            token.text += m_text[m_pos];
            Advance(1);
        }
        return token;
    }

    Token ScanString() {
        Token token{TokenKind::String, {}, m_column};
        Advance(1);
        for (;;) {
            // A string cannot run on to the next line, since the scanner sees one line only. The
            // error points at the opening quote, not at the end of the line.
            if (m_pos >= m_text.size())
                Fail(token.column, "unterminated string");
            char c = m_text[m_pos];
            if (c == '"') {
                Advance(1);
                return token;
            }
            if (c == '\\') {
                token.text += Escape();
                continue;
            }
            token.text += static_cast<char>(CodePageByte());
        }
    }

    // Called with m_pos on the backslash. A backslash as the last character of the line has
    // nothing to escape, so it is reported as an unterminated string.
    char Escape() {
        int column = m_column;
        if (m_pos + 1 >= m_text.size())
            Fail(column, "unterminated string");
        char c = m_text[m_pos + 1];
        // Two steps of one, not one step of two, because Advance adds a single column however many
        // bytes it is given.
        Advance(1);
        Advance(1);
        switch (c) {
        case 'r':
            return '\r';
        case 'n':
            return '\n';
        case 't':
            return '\t';
        case '\\':
            return '\\';
        case '"':
            return '"';
        default:
            Fail(column,
                 std::string("unknown escape '\\") + c + "' (known: \\r \\n \\t \\\\ \\\")");
        }
    }

    // The next character of a string as a code page 1252 byte.
    uint8_t CodePageByte() {
        // DecodeUtf8 reports through length how many bytes the character took. For é these are the
        // two bytes C3 A9; the result is the single byte E9, and Advance(length) moves m_pos by
        // two but the column by one.
        size_t length = 0;
        auto code_point = DecodeUtf8(m_text.substr(m_pos), length);
        if (!code_point)
            Fail(m_column, "malformed UTF-8");
        // Raw control characters are refused even though Escape can produce some of them, so a tab
        // typed between quotes is an error while \t is accepted.
        if (*code_point < 0x20 || *code_point == 0x7F)
            Fail(m_column, "control character " + CodePointName(*code_point) +
                               " in a string (write \\r, \\n or \\t)");
        auto byte = ToCodePage1252(*code_point);
        if (!byte)
            Fail(m_column,
                 "character " + CodePointName(*code_point) + " has no place in code page 1252");
        Advance(length);
        return *byte;
    }

    // The offending character for an error message: all its bytes when they decode, otherwise the
    // first byte as hexadecimal, such as \xFF, so that the message does not repeat malformed
    // bytes.
    std::string Character() const {
        size_t length = 0;
        if (auto code_point = DecodeUtf8(m_text.substr(m_pos), length))
            return std::string(m_text.substr(m_pos, length));
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<uint8_t>(m_text[m_pos]));
        return hex;
    }

    // Steps over one character of the given byte length. Callers must pass exactly one character
    // per call, or the columns in later errors drift.
    void Advance(size_t bytes) {
        m_pos += bytes;
        ++m_column;
    }

    [[noreturn]] void Fail(int column, const std::string& message) const {
        throw SourceError({m_file, m_number, column}, message);
    }

    const std::string& m_file;
    int m_number;
    std::string_view m_text;
    size_t m_pos = 0; // byte offset of the next character
    int m_column = 1; // column of the next character
};

} // namespace

SourceError::SourceError(const SourcePosition& where, const std::string& message)
    : std::runtime_error(Describe(where, message)) {}

std::vector<SourceLine> TokenizeSource(const std::string& file, std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<SourceLine> lines;
    int number = 0;
    while (!text.empty()) {
        // Counted before blank and comment-only lines are dropped, so numbers match what an editor
        // shows.
        ++number;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // On a last line without a newline, end is npos and end + 1 would wrap to 0, removing
        // nothing and looping forever; hence the separate case.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Accepts CRLF files; the '\r' would otherwise be an unexpected character.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        auto tokens = LineScanner(file, number, line).Scan();
        if (!tokens.empty())
            lines.push_back({number, std::move(tokens)});
    }
    return lines;
}

std::vector<SourceLine> ReadSourceFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw SourceError({file, 0, 0}, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary text may go away after this call, because the tokens own copies of their
    // characters.
    return TokenizeSource(file, text.str());
}

// The sign is taken off first, then the base is chosen, so "-0x10" gives -16. A leading zero does
// not mean octal: "010" is 10. Empty input, a lone "-" and a leading "+" all yield nullopt.
// Results lie between -0xFFFFFFFF and 0xFFFFFFFF; narrower limits are up to the caller.
std::optional<int64_t> ParseInteger(std::string_view word) {
    bool negative = !word.empty() && word[0] == '-';
    if (negative)
        word.remove_prefix(1);
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        base = 16;
        word.remove_prefix(2);
    }
    if (word.empty())
        return std::nullopt;
    int64_t value = 0;
    for (char c : word) {
        // 99 is above both bases, so one comparison rejects foreign characters as well as "a" to
        // "f" in a decimal number.
        int digit = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : 99;
        if (digit >= base)
            return std::nullopt;
        value = value * base + digit;
        // Checked after each digit, so value never exceeds 32 bits before the next multiplication
        // and the int64_t cannot overflow, however long the word is.
        if (value > 0xFFFFFFFFLL)
            return std::nullopt;
    }
    return negative ? -value : value;
}

// Tests only for what a Word token could still have wrong: a bad first character, or a sign
// further in. It relies on the tokenizer to have kept out other characters.
bool IsName(std::string_view word) {
    if (word.empty() || (word[0] >= '0' && word[0] <= '9') || word[0] == '.' || word[0] == '-' ||
        word[0] == '+')
        return false;
    for (char c : word)
        if (c == '-' || c == '+')
            return false;
    return true;
}

// Moves on only when the kind fits. The reference returned points into the SourceLine, so it stays
// valid after further calls for as long as that line exists.
const Token& LineCursor::Take(TokenKind kind, const char* what) {
    if (AtEnd())
        throw SourceError(Here(), std::string("expected ") + what + " at the end of the line");
    const Token& token = m_line.tokens[m_next];
    if (token.kind != kind)
        Fail(token, std::string("expected ") + what);
    ++m_next;
    return token;
}

void LineCursor::End() {
    if (!AtEnd())
        Fail(m_line.tokens[m_next], "unexpected text after the end of the statement");
}

SourcePosition LineCursor::PositionOf(const Token& token) const {
    return {m_file, m_line.number, token.column};
}

SourcePosition LineCursor::Here() const {
    if (!AtEnd())
        return PositionOf(m_line.tokens[m_next]);
    // Column 0 makes the error name the line alone, as there is no token to point at.
    return {m_file, m_line.number, 0};
}

void LineCursor::Fail(const Token& token, const std::string& message) const {
    throw SourceError(PositionOf(token), message);
}

} // namespace rc
