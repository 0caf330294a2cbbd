// FuzzIniFile.cpp: any bytes as a profile's text, parsed, edited, written and parsed again in
// memory: the text must read back with exactly the keys and values that the edits leave.
#include "desktop/kernel/Text.h"
#include "desktop/profile/IniFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// A failed check aborts, and libFuzzer keeps the input as a crash.
void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "FuzzIniFile: %s\n", what);
        std::abort();
    }
}

// What a reader sees: the first section of each name with the first entry of each key, in file
// order.
struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries; // key, value
};
using Contents = std::vector<Section>;

Contents Read(const desktop::IniFile& file) {
    Contents contents;
    for (const std::string& name : file.SectionNames()) {
        Section section{name, {}};
        for (const std::string& key : file.KeyNames(name)) {
            auto value = file.Value(name, key);
            Check(value.has_value(), "a listed key has no value");
            section.entries.emplace_back(key, *value);
        }
        contents.push_back(std::move(section));
    }
    return contents;
}

template <typename List> auto Find(List& list, const std::string& name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& item) {
        if constexpr (requires { item.name; })
            return desktop::EqualNoCase(item.name, name);
        else
            return desktop::EqualNoCase(item.first, name);
    });
}

// The edits as the reader should see them afterwards.
void ExpectSet(Contents& contents, const std::string& section, const std::string& key,
               const std::string& value) {
    auto at = Find(contents, section);
    if (at == contents.end()) {
        contents.push_back({section, {{key, value}}});
        return;
    }
    auto entry = Find(at->entries, key);
    if (entry == at->entries.end())
        at->entries.emplace_back(key, value);
    else
        entry->second = value;
}

void ExpectDeletedKey(Contents& contents, const std::string& section, const std::string& key) {
    auto at = Find(contents, section);
    if (at != contents.end())
        if (auto entry = Find(at->entries, key); entry != at->entries.end())
            at->entries.erase(entry);
}

void ExpectDeletedSection(Contents& contents, const std::string& section) {
    if (auto at = Find(contents, section); at != contents.end())
        contents.erase(at);
}

bool operator==(const Section& a, const Section& b) {
    return a.name == b.name && a.entries == b.entries;
}

// An edit's section or key: one the text holds, picked by index once the text is parsed, or a
// name of the input's own.
struct NameChoice {
    bool existing;
    uint8_t index;
    std::string fresh;
    std::string Pick(const std::vector<std::string>& names) const {
        return existing && !names.empty() ? names[index % names.size()] : fresh;
    }
};

struct EditPlan {
    int kind; // 0 set, 1 delete a key, 2 delete a section
    NameChoice section, key;
    std::string value;
};

NameChoice ConsumeName(FuzzedDataProvider& input) {
    NameChoice choice{input.ConsumeBool(), input.ConsumeIntegral<uint8_t>(), {}};
    choice.fresh = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(0, 12));
    return choice;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<EditPlan> plans(input.ConsumeIntegralInRange<size_t>(0, 4));
    for (EditPlan& plan : plans) {
        plan.kind = input.ConsumeIntegralInRange(0, 2);
        plan.section = ConsumeName(input);
        plan.key = ConsumeName(input);
        plan.value = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(0, 40));
    }
    const std::string text = input.ConsumeRemainingBytesAsString();

    desktop::IniFile file = desktop::IniFile::Parse(text);
    Check(file.Text() == text, "parsing and writing back changed the text");
    Contents expected = Read(file);

    for (const EditPlan& plan : plans) {
        const std::string section = plan.section.Pick(file.SectionNames());
        const std::string key = plan.key.Pick(file.KeyNames(section));
        if (plan.kind == 0) {
            bool storable = desktop::IniFile::CanStore(section, key, plan.value);
            bool same = file.Value(section, key) == plan.value;
            Check(file.SetValue(section, key, plan.value) == (storable && !same),
                  "a set changed the text against the rules");
            if (storable)
                ExpectSet(expected, section, key, plan.value);
        } else if (plan.kind == 1) {
            file.DeleteKey(section, key);
            ExpectDeletedKey(expected, section, key);
        } else {
            file.DeleteSection(section);
            ExpectDeletedSection(expected, section);
        }
    }
    Check(Read(file) == expected, "the edits left other keys or values than they should");

    const std::string written = file.Text();
    const desktop::IniFile again = desktop::IniFile::Parse(written);
    Check(again.Text() == written, "the written text does not parse back to itself");
    Check(Read(again) == expected, "the written text reads back other keys or values");
    return 0;
}
