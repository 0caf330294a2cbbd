// FuzzPosition.cpp: any text as a Position value, checked against a second, independent reading.
#include "settings/Settings.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A failed check aborts, and libFuzzer keeps the input as a crash.
void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "FuzzPosition: %s\n", what);
        std::abort();
    }
}

bool IsDigit(char c, bool hex) {
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// The conversion rule, written again with the standard library's number reading.
std::optional<int16_t> Reference(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(first);
    bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    bool hex = text.starts_with('$');
    if (hex)
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    for (char c : text)
        if (!IsDigit(c, hex))
            return std::nullopt;
    uint64_t magnitude = 0;
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, hex ? 16 : 10);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt; // beyond 64 bits
    uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    if (magnitude > limit)
        return std::nullopt;
    uint32_t bits = uint32_t(magnitude);
    if (negative)
        bits = 0u - bits;
    return int16_t(uint16_t(bits));
}

void CheckNumber(const std::string& text) {
    int16_t value = 77;
    BOOL ok = ParsePositionNumber(text.c_str(), &value);
    std::optional<int16_t> expected = Reference(text);
    Check(bool(ok) == expected.has_value(), "conversion succeeded or failed against the rule");
    Check(value == expected.value_or(0), "conversion gave another number");
}

// ParsePosition against the conversion of the two parts around the first comma.
void CheckPosition(const std::string& text) {
    constexpr int16_t unchanged = -99;
    SavedPosition = {unchanged, unchanged, true};
    ParsePosition(text.c_str());
    if (text.size() > 255)
        return; // the profile never gives more; longer texts are cut, which is fine
    size_t comma = text.find(',');
    if (comma == std::string::npos) {
        Check(!SavedPosition.valid && SavedPosition.x == unchanged, "no comma, yet a position");
        return;
    }
    std::optional<int16_t> x = Reference(std::string_view(text).substr(0, comma));
    std::optional<int16_t> y = Reference(std::string_view(text).substr(comma + 1));
    Check(SavedPosition.x == x.value_or(0), "wrong x");
    Check(SavedPosition.y == (x ? y.value_or(0) : unchanged), "wrong y");
    Check(SavedPosition.valid == (x && y), "wrong valid flag");
}

// What the end of a run writes, the next start reads back.
void CheckRoundTrip(int16_t x, int16_t y) {
    char text[64];
    wsprintf(text, "%i,", x);
    wsprintf(text + lstrlen(text), "%i", y);
    SavedPosition = {0, 0, false};
    ParsePosition(text);
    Check(SavedPosition.valid && SavedPosition.x == x && SavedPosition.y == y,
          "a written position does not read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(std::string(reinterpret_cast<const char*>(data), size).c_str());
    CheckNumber(text);
    CheckPosition(text);
    if (size >= 4)
        CheckRoundTrip(int16_t(data[0] | data[1] << 8), int16_t(data[2] | data[3] << 8));
    return 0;
}
