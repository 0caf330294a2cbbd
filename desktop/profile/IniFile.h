// IniFile.h: the text of a profile file as sections of key=value lines, edited in place.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// Every line of the file is kept as it was (comments, blank lines, lines without "=", text
// before the first section, the break that ends it: CR LF, LF or none), so that an edit
// changes only the lines it must. Names and values are code page 1252 bytes; any byte,
// NUL included, may appear in the file.
//
// Syntax: a line whose first non-blank character is '[' opens a section; its name runs to the
// first ']' (or the end of the line). A line whose first non-blank character is ';' is a
// comment. Any other line holding '=' is an entry: the key is the text before the first '=',
// the value the text after it, both without surrounding blanks (spaces and tabs); a value
// enclosed in a matching pair of single or double quotes loses them. Section and key names
// compare without regard to the case of a to z.
//
// A section name may appear more than once: lookups and edits address the first section of
// that name, as the later ones are never read; deleting a section removes all of them.
class IniFile {
  public:
    static IniFile Parse(std::string_view text);
    // The file's text: byte for byte what was parsed, apart from the edits made since.
    std::string Text() const;

    // The value of key in section; nothing when either is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // The keys of a section in file order, each once; empty when the section is missing.
    std::vector<std::string> KeyNames(std::string_view section) const;
    // The sections in file order, each once.
    std::vector<std::string> SectionNames() const;

    // What can be stored so that it reads back unchanged: names without line breaks and
    // without blanks at either end; a section name without ']'; a key without '=' that does
    // not start with ';' or '['; a value without line breaks.
    static bool CanStore(std::string_view section, std::string_view key, std::string_view value);
    static bool CanStoreSection(std::string_view section);

    // The edits return true when they changed the text. SetValue creates the section (at the
    // end of the file) and the key (after the section's last entry) when missing; it refuses,
    // changing nothing, what CanStore refuses.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

  private:
    enum class LineKind { Section, Entry, Other };
    struct Line {
        LineKind kind = LineKind::Other;
        std::string text;   // the line as in the file, without its break
        std::string ending; // "\r\n", "\n", or "" for a last line without a break
        std::string name;   // section name or key, blanks trimmed
        std::string value;  // entry value, blanks and enclosing quotes removed
    };
    struct SectionRange {
        size_t header; // index of the [name] line
        size_t end;    // one past the section's last line
    };

    static Line ParseLine(std::string text, std::string ending);
    static std::string EncodeValue(std::string_view value);
    std::optional<SectionRange> FindSection(std::string_view name, size_t from = 0) const;
    std::optional<size_t> FindEntry(const SectionRange& range, std::string_view key) const;
    void EndLine(Line& line) const;
    void Append(std::string text);
    std::string NewLine() const;

    std::vector<Line> m_lines;
};

} // namespace desktop
