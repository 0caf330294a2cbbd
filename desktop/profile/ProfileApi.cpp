// ProfileApi.cpp: the KERNEL profile calls GetProfileString, GetProfileInt and WriteProfileString.
#include "desktop/Desktop.h"
#include "desktop/kernel/Text.h"
#include "platform/Kernel.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Names each followed by a zero, and one more zero at the end. When they do not fit, the list
// is cut after size - 2 characters and ends with two zeros. Returns the characters stored
// before the final zero. Empty names are left out and a name is cut at a zero byte read from
// the file: the caller could not tell either from the end of the list.
int CopyNameList(const std::vector<std::string>& names, char* buffer, int size) {
    std::string list;
    for (const std::string& name : names) {
        std::string_view text(name.c_str());
        if (!text.empty()) {
            list += text;
            list += '\0';
        }
    }
    const auto room = static_cast<size_t>(size);
    if (list.size() + 1 <= room) {
        list.copy(buffer, list.size());
        buffer[list.size()] = 0;
        if (list.empty() && room >= 2)
            buffer[1] = 0;
        return static_cast<int>(list.size());
    }
    if (room < 2) {
        buffer[0] = 0;
        return 0;
    }
    list.copy(buffer, room - 2);
    buffer[room - 2] = 0;
    buffer[room - 1] = 0;
    return size - 2;
}

// GetProfileInt's number: blanks are skipped, then an optional '+' or '-' sign, then the decimal
// digits up to the first other character ("102abc" gives 102, "abc" gives 0). The value wraps
// at 16 bits as the platform's UINT did, so "-1" gives 65535 and a program that stores the
// result in a 16-bit signed integer gets back the -1 that it wrote with "%i".
UINT ProfileNumber(std::string_view text) {
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string_view::npos)
        return 0;
    bool negative = false;
    if (text[at] == '+' || text[at] == '-')
        negative = text[at++] == '-';
    uint16_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = static_cast<uint16_t>(value * 10 + (text[at] - '0'));
    return negative ? static_cast<UINT>(-value) : value;
}

std::optional<std::string> LookUp(LPCSTR section, LPCSTR key) {
    if (!section || !key || !desktop::Desktop::Exists())
        return std::nullopt;
    return desktop::Desktop::The().Profile().Read().Value(section, key);
}

} // namespace

// A null section lists the section names, a null key the section's key names, in the form of
// CopyNameList. A missing file, section or key gives the default (a null default: "").
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    try {
        if (desktop::Desktop::Exists() && (!section || !key)) {
            desktop::IniFile file = desktop::Desktop::The().Profile().Read();
            return CopyNameList(section ? file.KeyNames(section) : file.SectionNames(), buffer,
                                size);
        }
        if (std::optional<std::string> value = LookUp(section, key))
            return desktop::CopyToBuffer(value->c_str(), buffer, size);
    } catch (...) {
        // out of memory while reading: the default, as for an unreadable file
    }
    return desktop::CopyToBuffer(defaultText ? defaultText : "", buffer, size);
}

// A missing key or an empty value gives the default; any other value gives its leading number
// (ProfileNumber).
UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) {
    try {
        // As GetProfileString shows it: a zero byte read from the file ends the value.
        std::optional<std::string> value = LookUp(section, key);
        if (value && (*value)[0] != 0)
            return ProfileNumber(value->c_str());
    } catch (...) {
    }
    return static_cast<UINT>(defaultValue);
}

// A null value deletes the key, a null key the whole section; "" keeps the key with an empty
// value. FALSE when the file cannot be written or the names or value cannot be stored (a line
// break, a section name with ']', a key with '=', blanks around a name).
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    if (!section || !desktop::Desktop::Exists())
        return FALSE;
    try {
        std::string section_name = section;
        desktop::ProfileFile::Edit edit;
        if (!key) {
            if (!desktop::IniFile::CanStoreSection(section_name))
                return FALSE;
            edit = [&](desktop::IniFile& file) { return file.DeleteSection(section_name); };
        } else if (!value) {
            std::string key_name = key;
            if (!desktop::IniFile::CanStore(section_name, key_name, ""))
                return FALSE;
            edit = [&, key_name](desktop::IniFile& file) {
                return file.DeleteKey(section_name, key_name);
            };
        } else {
            std::string key_name = key, text = value;
            if (!desktop::IniFile::CanStore(section_name, key_name, text))
                return FALSE;
            edit = [&, key_name, text](desktop::IniFile& file) {
                return file.SetValue(section_name, key_name, text);
            };
        }
        return desktop::Desktop::The().Profile().Update(edit) ? TRUE : FALSE;
    } catch (...) {
        return FALSE;
    }
}
