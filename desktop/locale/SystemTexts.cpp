// SystemTexts.cpp: the window system's own texts in English and in German, as the two editions
// of Windows 3.1 worded them.
#include "desktop/locale/SystemTexts.h"

#include "desktop/Desktop.h"

namespace desktop {

namespace {

constexpr SystemTexts english_texts{
    .ok = "OK",
    .cancel = "Cancel",
    .yes = "&Yes",
    .no = "&No",
    .abort = "&Abort",
    .retry = "&Retry",
    .ignore = "&Ignore",
    .error_caption = "Error",
    .open_title = "Open",
    .file_name = "File &Name:",
    .directories = "&Directories:",
    .file_types = "List Files of &Type:",
    .drives = "Dri&ves:",
    .help = "&Help",
    .read_only = "&Read Only",
    .path_not_found = "\nPath does not exist.\nPlease verify the correct path was given.",
    .file_not_found = "\nFile not found.\nPlease verify the correct filename was given.",
};

// Code page 1252: \xD6 is Ö, \xDC Ü, \xFC ü; a letter after one that is also a hex digit
// begins a new piece of the literal.
// clang-format off
constexpr SystemTexts german_texts{
    .ok = "OK",
    .cancel = "Abbrechen",
    .yes = "&Ja",
    .no = "&Nein",
    .abort = "&Abbrechen",
    .retry = "&Wiederholen",
    .ignore = "&Ignorieren",
    .error_caption = "Fehler",
    .open_title = "\xD6" "ffnen",
    .file_name = "Datei&name:",
    .directories = "&Verzeichnisse:",
    .file_types = "Datei&format:",
    .drives = "&Laufwerke:",
    .help = "&Hilfe",
    .read_only = "&Schreibgesch\xFCtzt",
    .path_not_found = "\nDer Pfad existiert nicht.\n"
                      "\xDC" "berpr\xFC" "fen Sie, ob der richtige Pfad angegeben wurde.",
    .file_not_found = "\nDatei nicht gefunden.\n"
                      "\xDC" "berpr\xFC" "fen Sie, ob der richtige Dateiname angegeben wurde.",
};
// clang-format on

} // namespace

const SystemTexts& SystemTextsOf(Language language) {
    return language == Language::German ? german_texts : english_texts;
}

const SystemTexts& CurrentSystemTexts() {
    return SystemTextsOf(Desktop::The().Config().language);
}

} // namespace desktop
