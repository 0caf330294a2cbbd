// Language.cpp: the user's locale, as far as the window system's own texts need it.
#include "desktop/locale/Language.h"

#include <string_view>

namespace desktop {

Language LanguageOfLocale(const char* lc_all, const char* lc_messages, const char* lang) {
    const char* chosen = nullptr;
    for (const char* value : {lc_all, lc_messages, lang}) {
        if (value && *value) {
            chosen = value;
            break;
        }
    }
    if (!chosen)
        return Language::English;
    // language[_territory][.codeset][@modifier]
    std::string_view name = chosen;
    name = name.substr(0, name.find_first_of("_.@"));
    return name == "de" ? Language::German : Language::English;
}

} // namespace desktop
