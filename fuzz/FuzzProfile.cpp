// FuzzProfile.cpp: any bytes as WIN.INI, then read, listed and edited through the profile calls.
#include "desktop/Desktop.h"
#include "desktop/kernel/Text.h"
#include "desktop/profile/IniFile.h"
#include "platform/Kernel.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sanitizer/common_interface_defs.h>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t max_sections = 4; // names looked at per input, so that each run stays quick
constexpr size_t max_keys = 8;
// The default text of lookups: no value can hold a line break, so it marks a missing key.
constexpr const char* missing = "\n";

// The fixture's folder, removed also when a run dies.
fs::path s_folder;

void RemoveFolder() {
    std::error_code ignored;
    if (!s_folder.empty())
        fs::remove_all(s_folder, ignored);
}

// A failed check aborts, and libFuzzer keeps the input as a crash.
void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "FuzzProfile: %s\n", what);
        RemoveFolder();
        std::abort();
    }
}

// A desktop whose WIN.INI lies in a private folder, in memory where /dev/shm exists, so that
// the writes' fsync costs nothing.
class Fixture {
  public:
    Fixture() {
        fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "plenwick-fuzz-XXXXXX").string();
        Check(mkdtemp(pattern.data()) != nullptr, "mkdtemp failed");
        m_folder = s_folder = pattern;
        __sanitizer_set_death_callback(RemoveFolder);
        desktop::DesktopConfig config;
        config.win_ini = WinIni();
        m_scope = std::make_unique<desktop::DesktopScope>(config);
    }
    ~Fixture() {
        m_scope.reset();
        RemoveFolder();
    }
    fs::path WinIni() const { return m_folder / "WIN.INI"; }

  private:
    fs::path m_folder;
    std::unique_ptr<desktop::DesktopScope> m_scope;
};

std::vector<std::string> NameList(const char* section, size_t limit) {
    std::vector<char> buffer(1 << 16, 'x');
    int length = GetProfileString(section, nullptr, "", buffer.data(), int(buffer.size()));
    Check(length >= 0 && size_t(length) < buffer.size() && buffer[size_t(length)] == 0,
          "name list without its final zero");
    std::vector<std::string> names;
    for (size_t at = 0; at < size_t(length) && names.size() < limit;) {
        std::string name(buffer.data() + at);
        Check(!name.empty(), "empty name inside a list");
        at += name.size() + 1;
        names.push_back(std::move(name));
    }
    return names;
}

std::string Value(const std::string& section, const std::string& key, size_t room) {
    std::vector<char> buffer(room + 2, 'x');
    int length =
        GetProfileString(section.c_str(), key.c_str(), missing, buffer.data(), int(buffer.size()));
    std::string value(buffer.data());
    Check(length == int(value.size()), "length differs from the text copied");
    return value;
}

void CheckCutToSmallBuffers(const std::string& section, const std::string& key,
                            const std::string& value) {
    for (int size = 1; size <= 4; ++size) {
        char small[4];
        int cut = GetProfileString(section.c_str(), key.c_str(), missing, small, size);
        Check(cut == std::min(int(value.size()), size - 1) &&
                  value.compare(0, size_t(cut), small) == 0,
              "value not cut to the buffer");
    }
}

// GetProfileInt's rule, written again: blanks, a sign, digits, wrapping at 16 bits.
UINT ExpectedInt(std::string_view value, int default_value) {
    if (value.empty() || value == std::string_view(missing))
        return UINT(default_value);
    size_t at = value.find_first_not_of(" \t");
    bool negative = at != std::string_view::npos && value[at] == '-';
    if (at != std::string_view::npos && (value[at] == '-' || value[at] == '+'))
        ++at;
    uint32_t number = 0;
    for (; at < value.size() && value[at] >= '0' && value[at] <= '9'; ++at)
        number = number * 10 + uint32_t(value[at] - '0');
    return UINT(negative ? 0u - number : number);
}

struct Entry {
    std::string section;
    std::string key;
    std::string value;
};

std::vector<Entry> Snapshot(size_t room) {
    std::vector<Entry> entries;
    for (const std::string& section : NameList(nullptr, max_sections))
        for (const std::string& key : NameList(section.c_str(), max_keys))
            entries.push_back({section, key, Value(section, key, room)});
    return entries;
}

// Every entry but the one that the edit addressed still reads as before.
void CheckOthersKept(const std::vector<Entry>& before, const std::string& section,
                     const std::optional<std::string>& key, size_t room) {
    for (const Entry& entry : before) {
        bool addressed = desktop::EqualNoCase(entry.section, section) &&
                         (!key || desktop::EqualNoCase(entry.key, *key));
        if (!addressed)
            Check(Value(entry.section, entry.key, room) == entry.value,
                  "an edit changed another key");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture fixture;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(desktop::IniFile::Parse(bytes).Text() == bytes,
          "parsing and writing back changed the text");
    {
        std::ofstream out(fixture.WinIni(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    const size_t room = size + 16; // room for any value of the file
    std::vector<Entry> before = Snapshot(room);
    if (!before.empty())
        CheckCutToSmallBuffers(before[0].section, before[0].key, before[0].value);
    for (const Entry& entry : before)
        Check(GetProfileInt(entry.section.c_str(), entry.key.c_str(), 12345) ==
                  ExpectedInt(entry.value, 12345),
              "GetProfileInt differs from its rule");

    // Edits: set and delete a key in the first section, then delete another section.
    const std::string section = before.empty() ? "Fuzz" : before.front().section;
    const std::string key = "FuzzKey";
    const std::string value(bytes.substr(size > 40 ? size - 40 : 0).c_str());
    BOOL written = WriteProfileString(section.c_str(), key.c_str(), value.c_str());
    Check(bool(written) == desktop::IniFile::CanStore(section, key, value),
          "a write failed or succeeded against the rules");
    if (written)
        Check(Value(section, key, room) == value, "a written value reads back changed");
    CheckOthersKept(before, section, key, room);

    BOOL deleted = WriteProfileString(section.c_str(), key.c_str(), nullptr);
    Check(bool(deleted) == desktop::IniFile::CanStore(section, key, ""), "a delete failed");
    if (deleted)
        Check(Value(section, key, room) == missing, "a deleted key is still there");
    CheckOthersKept(before, section, key, room);

    const std::string doomed = before.empty() ? "Fuzz" : before.back().section;
    BOOL removed = WriteProfileString(doomed.c_str(), nullptr, nullptr);
    Check(bool(removed) == desktop::IniFile::CanStoreSection(doomed), "a section delete failed");
    if (removed)
        Check(NameList(doomed.c_str(), max_keys).empty(), "a deleted section still has keys");
    CheckOthersKept(before, doomed, std::nullopt, room);
    return 0;
}
