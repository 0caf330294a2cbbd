// LocaleLanguageTest.cpp: the language of the system's own texts, as the host takes it from the
// user's locale variables.
#include "hosts/HostRun.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

namespace {

using desktop::Language;
using testsupport::ScopedEnv;

TEST(LocaleLanguage, TheFirstSetVariableOfLcAllLcMessagesAndLangDecides) {
    struct Case {
        const char* lc_all; // null: not set
        const char* lc_messages;
        const char* lang;
        Language expected;
    };
    const Language en = Language::English, de = Language::German;
    const Case cases[] = {
        {nullptr, nullptr, nullptr, en},
        {nullptr, nullptr, "de", de},
        {nullptr, nullptr, "de_DE.UTF-8", de},
        {nullptr, nullptr, "de_AT", de},
        {nullptr, nullptr, "de_CH@euro", de},
        {nullptr, nullptr, "de.ISO-8859-1", de},
        {nullptr, nullptr, "C", en},
        {nullptr, nullptr, "POSIX", en},
        {nullptr, nullptr, "C.UTF-8", en},
        {nullptr, nullptr, "en_US.UTF-8", en},
        {nullptr, nullptr, "fr_FR.UTF-8", en},
        {nullptr, nullptr, "dev", en},   // not the language "de"
        {nullptr, nullptr, "nl_DE", en}, // Dutch in Germany: the language counts, not the land
        {"en_GB.UTF-8", nullptr, "de_DE.UTF-8", en},
        {"de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8", de},
        {nullptr, "de_DE", "en_US", de},
        {"C", "de_DE", "de_DE", en},
        {"", nullptr, "de_DE.UTF-8", de}, // empty values are skipped
        {"", "", "de_DE.UTF-8", de},
        {"", "", "", en},
        {nullptr, "", "fr_FR", en},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.lc_all ? c.lc_all : "(unset)") << " / "
                                        << (c.lc_messages ? c.lc_messages : "(unset)") << " / "
                                        << (c.lang ? c.lang : "(unset)"));
        EXPECT_EQ(desktop::LanguageOfLocale(c.lc_all, c.lc_messages, c.lang), c.expected);
        // The host reads them from its environment.
        ScopedEnv lc_all("LC_ALL", c.lc_all), lc_messages("LC_MESSAGES", c.lc_messages),
            lang("LANG", c.lang);
        std::string error;
        EXPECT_EQ(hosts::ReadHostOptions(error).language, c.expected);
        EXPECT_EQ(error, "");
    }
}

} // namespace
