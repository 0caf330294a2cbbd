// ResourcesGermanTest.cpp: the German edition's compiled resources, linked instead of the English
// ones, held against the same tables as the English edition (their German column).
#define PLENWICK_GERMAN_EDITION 1
#include "tests/ResourcesTest.cpp"

namespace {

// The German letters sit where the texts need them, as single code page 1252 bytes.
TEST(GermanTextsTest, UmlautsAndSharpSAreSingleBytes) {
    EXPECT_EQ(static_cast<uint8_t>(TxtRunTitle[4]), 0xFC); // Ausführen
    EXPECT_EQ(std::strlen(TxtRunTitle), 9u);
    EXPECT_NE(std::strstr(TxtLaunchFailed, "ausgef\xFChrt"), nullptr);
    EXPECT_NE(std::strstr(TxtHistoryRange, "\rmu\xDF "), nullptr);
    EXPECT_NE(std::strstr(TxtLinesRange, "\rmu\xDF "), nullptr);
}

} // namespace
