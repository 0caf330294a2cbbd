// IniFile.cpp: parsing, looking up and editing the lines of a profile file.
#include "desktop/profile/IniFile.h"

#include "desktop/kernel/Text.h"

#include <algorithm>
#include <unordered_set>

namespace desktop {

static constexpr std::string_view blanks = " \t";

static std::string_view Trim(std::string_view text) {
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

static bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

static std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && IsQuote(value.front()) && value.front() == value.back())
        return value.substr(1, value.size() - 2);
    return value;
}

static bool HasBlankAtEnds(std::string_view text) {
    return !text.empty() && (blanks.find(text.front()) != std::string_view::npos ||
                             blanks.find(text.back()) != std::string_view::npos);
}

static bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

IniFile IniFile::Parse(std::string_view text) {
    IniFile file;
    size_t start = 0;
    while (start < text.size()) {
        size_t newline = text.find('\n', start);
        if (newline == std::string_view::npos) {
            file.m_lines.push_back(ParseLine(std::string(text.substr(start)), ""));
            break;
        }
        size_t end = newline;
        bool crlf = end > start && text[end - 1] == '\r';
        if (crlf)
            --end;
        file.m_lines.push_back(
            ParseLine(std::string(text.substr(start, end - start)), crlf ? "\r\n" : "\n"));
        start = newline + 1;
    }
    return file;
}

IniFile::Line IniFile::ParseLine(std::string text, std::string ending) {
    Line line;
    line.text = std::move(text);
    line.ending = std::move(ending);
    std::string_view view = line.text;
    size_t first = view.find_first_not_of(blanks);
    if (first == std::string_view::npos || view[first] == ';')
        return line;
    if (view[first] == '[') {
        std::string_view rest = view.substr(first + 1);
        line.kind = LineKind::Section;
        line.name = Trim(rest.substr(0, rest.find(']')));
        return line;
    }
    size_t equals = view.find('=');
    if (equals != std::string_view::npos) {
        line.kind = LineKind::Entry;
        line.name = Trim(view.substr(0, equals));
        line.value = Unquote(Trim(view.substr(equals + 1)));
    }
    return line;
}

std::string IniFile::Text() const {
    size_t size = 0;
    for (const Line& line : m_lines)
        size += line.text.size() + line.ending.size();
    std::string text;
    text.reserve(size);
    for (const Line& line : m_lines) {
        text += line.text;
        text += line.ending;
    }
    return text;
}

std::optional<IniFile::SectionRange> IniFile::FindSection(std::string_view name,
                                                          size_t from) const {
    for (size_t i = from; i < m_lines.size(); ++i) {
        if (m_lines[i].kind != LineKind::Section || !EqualNoCase(m_lines[i].name, name))
            continue;
        size_t end = i + 1;
        while (end < m_lines.size() && m_lines[end].kind != LineKind::Section)
            ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> IniFile::FindEntry(const SectionRange& range, std::string_view key) const {
    for (size_t i = range.header + 1; i < range.end; ++i)
        if (m_lines[i].kind == LineKind::Entry && EqualNoCase(m_lines[i].name, key))
            return i;
    return std::nullopt;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    auto range = FindSection(section);
    if (!range)
        return std::nullopt;
    auto entry = FindEntry(*range, key);
    if (!entry)
        return std::nullopt;
    return m_lines[*entry].value;
}

std::vector<std::string> IniFile::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    auto range = FindSection(section);
    if (!range)
        return names;
    std::unordered_set<std::string> seen;
    for (size_t i = range->header + 1; i < range->end; ++i) {
        const Line& line = m_lines[i];
        if (line.kind == LineKind::Entry && seen.insert(UpperAscii(line.name)).second)
            names.push_back(line.name);
    }
    return names;
}

std::vector<std::string> IniFile::SectionNames() const {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const Line& line : m_lines)
        if (line.kind == LineKind::Section && seen.insert(UpperAscii(line.name)).second)
            names.push_back(line.name);
    return names;
}

bool IniFile::CanStoreSection(std::string_view section) {
    return !HasLineBreak(section) && section.find(']') == std::string_view::npos &&
           !HasBlankAtEnds(section);
}

bool IniFile::CanStore(std::string_view section, std::string_view key, std::string_view value) {
    bool key_ok = !HasLineBreak(key) && key.find('=') == std::string_view::npos &&
                  !HasBlankAtEnds(key) && !key.starts_with(';') && !key.starts_with('[');
    return CanStoreSection(section) && key_ok && !HasLineBreak(value);
}

// A value that reading would change (blanks at either end, enclosing quotes) is written inside
// double quotes, which reading removes again.
std::string IniFile::EncodeValue(std::string_view value) {
    bool quoted = value.size() >= 2 && IsQuote(value.front()) && value.front() == value.back();
    if (quoted || HasBlankAtEnds(value))
        return std::string(1, '"').append(value).append(1, '"');
    return std::string(value);
}

std::string IniFile::NewLine() const {
    for (const Line& line : m_lines)
        if (!line.ending.empty())
            return line.ending;
    return "\r\n"; // WIN.INI's own line break
}

void IniFile::EndLine(Line& line) const {
    if (!line.ending.empty())
        return;
    // A CR at the end of the text would join a LF to form one CR LF break, and the CR would
    // leave the text: the line's value would change. CR LF keeps it.
    line.ending = line.text.ends_with('\r') ? "\r\n" : NewLine();
}

void IniFile::Append(std::string text) {
    if (!m_lines.empty())
        EndLine(m_lines.back());
    m_lines.push_back(ParseLine(std::move(text), NewLine()));
}

bool IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    if (!CanStore(section, key, value))
        return false;
    std::string line_text = std::string(key) + "=" + EncodeValue(value);
    auto range = FindSection(section);
    if (!range) {
        if (!m_lines.empty() && !Trim(m_lines.back().text).empty())
            Append(""); // a blank line between sections, as people write them
        Append(std::string(1, '[').append(section).append(1, ']'));
        Append(std::move(line_text));
        return true;
    }
    if (auto entry = FindEntry(*range, key)) {
        Line& line = m_lines[*entry];
        if (line.value == value)
            return false;
        line.text = line.text.substr(0, line.text.find('=') + 1) + EncodeValue(value);
        line.value = value;
        return true;
    }
    size_t at = range->header + 1;
    for (size_t i = range->header + 1; i < range->end; ++i)
        if (m_lines[i].kind == LineKind::Entry)
            at = i + 1;
    EndLine(m_lines[at - 1]);
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at),
                   ParseLine(std::move(line_text), NewLine()));
    return true;
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
    auto range = FindSection(section);
    if (!range)
        return false;
    auto first = m_lines.begin() + static_cast<std::ptrdiff_t>(range->header + 1);
    auto last = m_lines.begin() + static_cast<std::ptrdiff_t>(range->end);
    auto kept_end = std::remove_if(first, last, [key](const Line& line) {
        return line.kind == LineKind::Entry && EqualNoCase(line.name, key);
    });
    if (kept_end == last)
        return false;
    m_lines.erase(kept_end, last);
    return true;
}

bool IniFile::DeleteSection(std::string_view section) {
    if (!FindSection(section))
        return false;
    std::vector<Line> kept;
    bool inside = false; // within a section of that name
    for (Line& line : m_lines) {
        if (line.kind == LineKind::Section)
            inside = EqualNoCase(line.name, section);
        if (!inside)
            kept.push_back(std::move(line));
    }
    m_lines = std::move(kept);
    return true;
}

} // namespace desktop
