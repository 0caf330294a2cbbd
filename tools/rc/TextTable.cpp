// TextTable.cpp: reading an edition's Texts.txt.
#include "TextTable.h"

#include <algorithm>

namespace rc {

TextTable TextTable::Read(const std::string& file) {
    return Parse(file, ReadSourceFile(file));
}

// Each line must be a key, "=" and one value, with nothing after it. The first fault throws, so a
// table is returned only when all lines were good.
TextTable TextTable::Parse(const std::string& file, const std::vector<SourceLine>& lines) {
    TextTable table;
    table.m_file = file;
    for (const SourceLine& line : lines) {
        LineCursor cursor(file, line);
        const Token& key = cursor.Take(TokenKind::Word, "a key");
        if (!IsName(key.text))
            cursor.Fail(key, "'" + key.text + "' is not a key (letters, digits, '_' and '.')");
        cursor.Take(TokenKind::Equals, "'='");
        EditionValue value;
        value.where = cursor.PositionOf(key);
        // Peeked at, not taken, to choose the branch. At the end of the line token is null and the
        // else branch's Take throws, with a message that names both kinds of value.
        const Token* token = cursor.Peek();
        if (token && token->kind == TokenKind::String) {
            value.text = cursor.Take(TokenKind::String, "a text").text;
        } else {
            const Token& word = cursor.Take(TokenKind::Word, "a quoted text or a number");
            auto number = ParseInteger(word.text);
            if (!number)
                cursor.Fail(word, "'" + word.text + "' is neither a quoted text nor a number");
            value.is_number = true;
            value.number = *number;
        }
        cursor.End();
        // emplace leaves an existing entry alone, so on a repeated key existing is the first
        // definition and its line can be quoted in the error.
        auto [existing, added] = table.m_values.emplace(key.text, value);
        if (!added)
            cursor.Fail(key, "key '" + key.text + "' is already defined on line " +
                                 std::to_string(existing->second.where.line));
    }
    return table;
}

// Marks the entry through the mutable used flag, which is what UnusedKeys reads. At() does not
// mark, so a lookup that should count as a use must come through here.
const EditionValue* TextTable::Find(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return nullptr;
    it->second.used = true;
    return &it->second;
}

std::vector<std::string> TextTable::UnusedKeys() const {
    std::vector<std::pair<int, std::string>> unused;
    for (const auto& [key, value] : m_values)
        if (!value.used)
            unused.emplace_back(value.where.line, key);
    std::sort(unused.begin(), unused.end());
    std::vector<std::string> keys;
    for (auto& [line, key] : unused)
        keys.push_back(key);
    return keys;
}

} // namespace rc
