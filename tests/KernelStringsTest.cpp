// KernelStringsTest.cpp: the KERNEL string calls, through which the program makes its key names,
// number texts and messages.
#include "platform/Kernel.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(KernelStrings, WsprintfFormats) {
    struct Case {
        // Within format this is the text that wsprintf wrote; the wanted text is the second
        // argument of check.
        std::string expected;
        int length;
    };
    // Larger than the 1024 bytes that wsprintf fills at most, so the cut cases below fit.
    char buffer[1100];
    // Copies the buffer into the result, because the next call overwrites it.
    auto format = [&](auto... args) {
        int length = wsprintf(buffer, args...);
        return Case{buffer, length};
    };
    auto check = [](const Case& got, const std::string& expected) {
        EXPECT_EQ(got.expected, expected);
        EXPECT_EQ(got.length, static_cast<int>(expected.size()));
    };
    check(format("%i,", -4), "-4,");
    check(format("Command%d", 20), "Command20");
    // 70000 - 65536 = 4464.
    check(format("%d", 70000), "4464"); // an int is 16 bits wide
    check(format("%u", -1), "65535");
    check(format("%ld", static_cast<LONG>(-70000)), "-70000");
    check(format("%lu", static_cast<DWORD>(4000000000u)), "4000000000");
    check(format("%x %X %lx", 255, 0xABCD, static_cast<DWORD>(0xDEADBEEF)), "ff ABCD deadbeef");
    // A zero gets no prefix even with the # flag.
    check(format("%#x %#X", 255, 0), "0xff 0");
    // The sign counts towards the width, and zeros go between it and the digits.
    check(format("[%5d][%-5d][%05d][%05d]", 42, 42, 42, -42), "[   42][42   ][00042][-0042]");
    // Precision counts digits without the sign: -7 becomes -007, then blanks fill up to six.
    check(format("[%.3d][%6.3d]", 7, -7), "[007][  -007]");
    check(format("[%s][%8s][%-8s][%.3s][%05s]", "abc", "abc", "abc", "abcdef", "ab"),
          "[abc][     abc][abc     ][abc][   ab]");
    check(format("%s", static_cast<const char*>(nullptr)), "(null)");
    check(format("%c%c%3c", 'a', '\xFC', 'z'), "a\xFC  z");
    // An unknown format letter is kept and its percent sign dropped.
    check(format("100%% %q"), "100% q");
    check(format("%d", -32768), "-32768");
    check(format("%li", static_cast<LONG>(-2147483647 - 1)), "-2147483648");
    check(format("trailing %"), "trailing ");

    std::string long_text(2000, 'x');
    check(format("%s", long_text.c_str()), std::string(1023, 'x')); // 1024 bytes with the zero
    check(format("%2000d", 1), std::string(1023, ' '));
}

TEST(KernelStrings, CopyConcatenateAndCompare) {
    char buffer[32];
    EXPECT_EQ(lstrcpy(buffer, "Plen"), buffer);
    EXPECT_EQ(lstrcat(buffer, "wick"), buffer);
    EXPECT_STREQ(buffer, "Plenwick");
    EXPECT_EQ(lstrlen(buffer), 8);
    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_EQ(lstrcpy(nullptr, "x"), nullptr);
    EXPECT_STREQ(lstrcat(buffer, nullptr), "Plenwick");
    // A null source empties the buffer, whereas lstrcat above leaves it as it was.
    EXPECT_STREQ(lstrcpy(buffer, nullptr), "");

    EXPECT_EQ(lstrcmp("abc", "abc"), 0);
    EXPECT_LT(lstrcmp("abc", "abd"), 0);
    EXPECT_LT(lstrcmp("ab", "abc"), 0);
    EXPECT_GT(lstrcmp("a", "B"), 0); // by code: capitals first
    // Bytes compare as unsigned; as a signed char E4 would be negative and sort before z.
    EXPECT_GT(lstrcmp("\xE4", "z"), 0);
    EXPECT_EQ(lstrcmp(nullptr, ""), 0);
    EXPECT_EQ(lstrcmpi("Plenwick", "PLENWICK"), 0);
    EXPECT_EQ(lstrcmpi("\xFC\xE4\xFF", "\xDC\xC4\x9F"), 0); // code page 1252 letters
    EXPECT_NE(lstrcmpi("\xF7", "\xD7"), 0);                 // division and multiplication signs
    // The underscore, 5F, lies between capitals and small letters, so folding to small letters
    // would turn the result round.
    EXPECT_GT(lstrcmpi("_", "a"), 0);                       // letters compare as capitals
}

} // namespace
