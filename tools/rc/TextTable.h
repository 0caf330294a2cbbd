// TextTable.h: one edition's texts and numbers, read from its Texts.txt ("Key = "text"" lines).
#pragma once

#include "SourceFile.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rc {

struct EditionValue {
    bool is_number = false;
    std::string text;   // code page 1252 bytes, when a text
    int64_t number = 0; // when a number
    SourcePosition where;
    mutable bool used = false; // referred to by the layout
};

class TextTable {
  public:
    // Reads "Key = "text"" and "Key = number" lines; throws SourceError on bad or repeated keys.
    static TextTable Read(const std::string& file);
    static TextTable Parse(const std::string& file, const std::vector<SourceLine>& lines);

    // The value of a key, marked as used; nullptr when the edition does not define it.
    const EditionValue* Find(const std::string& key) const;
    // Keys that nothing referred to, in the order of the file.
    std::vector<std::string> UnusedKeys() const;
    const EditionValue& At(const std::string& key) const { return m_values.at(key); }
    const std::string& File() const { return m_file; }

  private:
    std::string m_file;
    std::map<std::string, EditionValue> m_values; // by key
};

} // namespace rc
