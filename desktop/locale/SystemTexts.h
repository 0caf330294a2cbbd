// SystemTexts.h: the window system's own texts (message box buttons, the file-open dialog) in
// the desktop's language, as code page 1252 bytes.
#pragma once

#include "desktop/locale/Language.h"

namespace desktop {

struct SystemTexts {
    // Message box buttons.
    const char* ok;
    const char* cancel;
    const char* yes;
    const char* no;
    const char* abort;
    const char* retry;
    const char* ignore;
    const char* error_caption; // a message box's caption when the caller gives none
    // The file-open dialog.
    const char* open_title; // its caption when the caller gives none
    const char* file_name;
    const char* directories;
    const char* file_types;
    const char* drives;
    const char* help;
    const char* read_only;
    // Its complaints, each after the path or name it is about.
    const char* path_not_found;
    const char* file_not_found;
};

const SystemTexts& SystemTextsOf(Language language);
// The texts of the current desktop's language.
const SystemTexts& CurrentSystemTexts();

} // namespace desktop
