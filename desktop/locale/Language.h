// Language.h: the language of the window system's own texts, and how the user's locale picks it.
#pragma once

namespace desktop {

enum class Language { English, German };

// The language of the locale variables LC_ALL, LC_MESSAGES and LANG (null: not set), of which
// the first that is set and not empty counts, as POSIX orders them: German when its language
// part is "de" (de, de_DE.UTF-8, de_AT, de_CH@euro ...), English otherwise (C and POSIX too).
Language LanguageOfLocale(const char* lc_all, const char* lc_messages, const char* lang);

} // namespace desktop
