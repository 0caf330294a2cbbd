// ResourcesTest.cpp: an edition's compiled resources read back through the window system and
// held against the tables of the dialogs, the menu, the pattern and the texts; and the resource
// compiler's errors on bad source.
//
// The tables carry both editions' texts side by side. ResourcesGermanTest.cpp includes this file
// with PLENWICK_GERMAN_EDITION set, so the German build is checked against the same tables.
#include "desktop/dialogs/DialogTemplate.h"
#include "desktop/kernel/ResourceIndex.h"
#include "desktop/menus/MenuTemplate.h"
#include "platform/Windows.h"
#include "resources/EditionTexts.h"
#include "resources/ModuleResources.h"
#include "tests/support/DesktopTest.h"
#include "tests/support/TempFolder.h"

#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef PLENWICK_GERMAN_EDITION
// The German test file defines this as 1 before it includes this one, so the default of 0 applies
// just when the file is built by itself. The value does two jobs: it picks the text column to
// compare against, and near the end of the file it leaves the resource compiler tests out of the
// German build.
#define PLENWICK_GERMAN_EDITION 0
#endif

namespace {

// A constant instead of further #if blocks keeps both editions' columns compiled in both builds.
// Edition() reads it, and so do the two width entries of control 121 in task_list_rows, which are
// 124 and 117 in German, 123 and 118 in English.
constexpr bool german_edition = PLENWICK_GERMAN_EDITION;

// Position and size in dialog units, in the order the template stores them. The table rows rely on
// this order, as they fill a Box with plain braces: {7, 79, 69, 14} is x 7, y 79, width 69, height
// 14.
struct Box {
    int16_t x, y, cx, cy;
};

// Controls of the task list templates 10 and 11: the same ids, classes and order in both.
struct TaskListRow {
    WORD id;
    const char* class_name;
    // Suffix 10 belongs to template 10 and suffix 11 to template 11. The list box, id 100, is the
    // one row where the two styles differ: 0x50A10889 against 0x50A10819.
    DWORD style10, style11;
    // Template 11 has the taller list box, 107 units instead of 69, and the buttons below it move
    // down by 40: "Switch to" is at y 79 in template 10 and at y 119 in template 11. Move a button
    // in one column and the other usually has to follow.
    Box box10, box11;
    // English needs a column per template because of control 110, which reads "&End Task(s)" in
    // template 10 and "&End task(s)" in template 11. The German texts are the same in both
    // templates, so one column serves them.
    const char* en10;
    const char* en11;
    // Code page 1252 bytes, written as hex escapes. A hex escape swallows as many hex digits as
    // follow it, so "\xDC" must be closed and a new literal opened before "ber", or the b and e
    // would join the number. "\xFChren" needs no such cut, since h is not a hex digit.
    const char* de;
};

// Styles shared by many rows, named so that the odd ones stand out in the table. default_style and
// push_style differ in the lowest bit alone, and default_style is used for control 1 and no other
// row.
constexpr DWORD pattern_style = 0x5800000C, sunken_style = 0x58000001, marker_style = 0x50000007;
constexpr DWORD default_style = 0x50010001, push_style = 0x50010000, check_style = 0x50010003;

// Rows stand in template order, not sorted by id: the test compares row i with item i of both
// templates. A new control therefore goes in at the same place as in the layout. Texts are
// compared to the last character, so the trailing space of "E&xit Windows " counts.
const TaskListRow task_list_rows[] = {
    {1000,
     "DlgElement",
     pattern_style,
     pattern_style,
     {0, 0, 232, 234},
     {0, 0, 232, 273},
     "",
     "",
     ""},
    {1001,
     "DlgElement",
     sunken_style,
     sunken_style,
     {4, 75, 225, 39},
     {4, 115, 225, 39},
     "",
     "",
     ""},
    {1002,
     "DlgElement",
     sunken_style,
     sunken_style,
     {4, 118, 225, 49},
     {4, 158, 225, 49},
     "",
     "",
     ""},
    {1003,
     "DlgElement",
     sunken_style,
     sunken_style,
     {4, 171, 225, 56},
     {4, 211, 225, 56},
     "",
     "",
     ""},
    {128, "Static", marker_style, marker_style, {0, 173, 1, 0}, {0, 213, 1, 0}, "", "", ""},
    {129, "Static", marker_style, marker_style, {0, 234, 1, 1}, {0, 273, 1, 1}, "", "", ""},
    {100, "ListBox", 0x50A10889, 0x50A10819, {5, 5, 223, 69}, {5, 5, 223, 107}, "", "", ""},
    {1,
     "Button",
     default_style,
     default_style,
     {7, 79, 69, 14},
     {7, 119, 69, 14},
     "&Switch to",
     "&Switch to",
     "&Wechseln zu"},
    {110,
     "Button",
     push_style,
     push_style,
     {82, 79, 69, 14},
     {82, 119, 69, 14},
     "&End Task(s)",
     "&End task(s)",
     "Task(s) &beenden"},
    {2,
     "Button",
     push_style,
     push_style,
     {157, 79, 69, 14},
     {157, 119, 69, 14},
     "Cancel",
     "Cancel",
     "Abbrechen"},
    {111,
     "Button",
     push_style,
     push_style,
     {7, 96, 69, 14},
     {7, 136, 69, 14},
     "&Minimize task(s)",
     "&Minimize task(s)",
     "&Task(s) zum Symbol"},
    {112,
     "Button",
     push_style,
     push_style,
     {82, 96, 69, 14},
     {82, 136, 69, 14},
     "Minimize &others",
     "Minimize &others",
     "An&dere zum Symbol"},
    {113,
     "Button",
     push_style,
     push_style,
     {157, 96, 69, 14},
     {157, 136, 69, 14},
     "Minimize a&ll",
     "Minimize a&ll",
     "&Alle zum Symbol"},
    {114,
     "Button",
     push_style,
     push_style,
     {7, 122, 69, 14},
     {7, 162, 69, 14},
     "&Cascade",
     "&Cascade",
     "\xDC"
     "ber&lappend"},
    {115,
     "Button",
     push_style,
     push_style,
     {82, 122, 69, 14},
     {82, 162, 69, 14},
     "Tile ve&rtical",
     "Tile ve&rtical",
     "&Nebeneinander"},
    {116,
     "Button",
     push_style,
     push_style,
     {157, 122, 69, 14},
     {157, 162, 69, 14},
     "Tile &horizontal",
     "Tile &horizontal",
     "&Untereinander"},
    {120,
     "Button",
     check_style,
     check_style,
     {8, 139, 85, 12},
     {8, 179, 85, 12},
     "Show &invisible",
     "Show &invisible",
     "Unsichtbare &zeigen"},
    // The one width that differs between the editions, in each template.
    {121,
     "Button",
     check_style,
     check_style,
     {8, 153, german_edition ? 124 : 123, 12},
     {8, 193, german_edition ? 117 : 118, 12},
     "Arrange o&nly selected tasks",
     "Arrange o&nly selected tasks",
     "Nur s&elektierte Tasks anordnen"},
    {127,
     "Button",
     push_style,
     push_style,
     {134, 151, 17, 14},
     {134, 191, 17, 14},
     "&v",
     "&v",
     "&v"},
    {117,
     "Button",
     push_style,
     push_style,
     {157, 139, 69, 14},
     {157, 179, 69, 14},
     "&Arrange icons",
     "&Arrange icons",
     "&Symbole anordnen"},
    {130,
     "Button",
     push_style,
     push_style,
     {7, 175, 69, 14},
     {7, 215, 69, 14},
     "Task(s) invisible",
     "Task(s) invisible",
     "Task(s) unsichtbar"},
    {131,
     "Button",
     push_style,
     push_style,
     {82, 175, 69, 14},
     {82, 215, 69, 14},
     "Task(s) visible",
     "Task(s) visible",
     "Task(s) sichtbar"},
    {134,
     "Button",
     push_style,
     push_style,
     {157, 175, 69, 14},
     {157, 215, 69, 14},
     "Kill Task(s)",
     "Kill Task(s)",
     "'Kill' Task(s)"},
    {132,
     "Button",
     push_style,
     push_style,
     {7, 192, 69, 14},
     {7, 232, 69, 14},
     "Task(s) on top",
     "Task(s) on top",
     "Task(s) immer vorne"},
    {133,
     "Button",
     push_style,
     push_style,
     {82, 192, 69, 14},
     {82, 232, 69, 14},
     "Task(s) not on top",
     "Task(s) not on top",
     "Task(s) nicht vorne"},
    {136,
     "Button",
     push_style,
     push_style,
     {157, 192, 69, 14},
     {157, 232, 69, 14},
     "E&xit Windows ",
     "E&xit Windows ",
     "W&indows beenden"},
    {135,
     "Button",
     push_style,
     push_style,
     {7, 209, 69, 14},
     {7, 249, 69, 14},
     "R&un...",
     "R&un...",
     "Aus&f\xFChren..."},
    {140,
     "Button",
     push_style,
     push_style,
     {82, 209, 69, 14},
     {82, 249, 69, 14},
     "O&ptions...",
     "O&ptions...",
     "&Optionen..."},
    {199,
     "Button",
     push_style,
     push_style,
     {157, 209, 69, 14},
     {157, 249, 69, 14},
     "A&bout...",
     "A&bout...",
     "&\xDC"
     "ber..."},
};

// Controls of the Options and About templates.
struct ControlRow {
    WORD id;
    const char* class_name;
    // One style and one box per row, because these two dialogs have the same layout in both
    // editions and differ in their texts alone.
    DWORD style;
    Box box;
    const char* en;
    const char* de;
};

// Several rows of one dialog share this value, so an id can't tell them apart. That is another
// reason why the tests match rows to controls by position.
constexpr WORD no_id = 0xFFFF; // the -1 of labels and group boxes

// Control 1000 spans the dialog: its box of 362 by 222 equals the size expected in the header of
// dialog 12. The same holds for the About and task list templates, so a change of dialog size has
// to be made both here and in the header check.
const ControlRow options_rows[] = {
    {1000, "DlgElement", 0x5800000C, {0, 0, 362, 222}, "", ""},
    {1001, "DlgElement", 0x58000001, {4, 4, 355, 180}, "", ""},
    {180,
     "Button",
     0x50030003,
     {7, 6, 172, 12},
     "&Show icons in task list",
     "&Symbole in Taskliste zeigen"},
    {181,
     "Button",
     0x50010003,
     {7, 20, 172, 12},
     "Default: show &invisible",
     "Standard: &Unsichtbare zeigen"},
    {182,
     "Button",
     0x50010003,
     {7, 34, 172, 12},
     "Default: show &full dialog",
     "Standard: &Ganzer Dialog zeigen"},
    {185,
     "Button",
     0x50010003,
     {7, 48, 172, 12},
     "Default: Arrange &only selected tasks",
     "Standard: &Nur selektierte Tasks anordnen"},
    {183,
     "Button",
     0x50010003,
     {173, 6, 172, 12},
     "&Minimize other tasks when 'Switch to'",
     "&Bei 'Wechseln zu' andere Tasks minimieren"},
    {186,
     "Button",
     0x50010003,
     {173, 20, 172, 12},
     "&Close only after 'Switch to' and 'End Task'",
     "Nur Schliessen bei '&Wechseln zu' und 'Beenden'"},
    {184,
     "Button",
     0x50010003,
     {173, 34, 172, 12},
     "Save &position on exit",
     "&Position beim Beenden speichern"},
    {189,
     "Button",
     0x50010003,
     {173, 47, 172, 12},
     "Use p&attern in dialog",
     "&Muster in Dialog verwenden"},
    {no_id,
     "Static",
     0x50020000,
     {8, 65, 220, 8},
     "&Number of commands in the history list of the 'Run' dialog",
     "&Anzahl der gespeicherten bisheriger Befehle in 'Ausf\xFChren' Dialog"},
    {196, "Edit", 0x50810000, {229, 63, 16, 12}, "", ""},
    {no_id, "Button", 0x50020007, {7, 81, 162, 52}, "Sort &tasks...", "&Taskliste sortieren..."},
    {190, "Button", 0x50030009, {12, 92, 141, 12}, "don't sort", "nicht sortieren"},
    {191,
     "Button",
     0x50000009,
     {12, 105, 141, 12},
     "sort alphabetically",
     "alphabetisch sortieren"},
    {192,
     "Button",
     0x50000009,
     {12, 118, 141, 12},
     "sort reverse alphabetically",
     "umgekehrt alphabetisch sortieren"},
    {no_id,
     "Button",
     0x50020007,
     {173, 81, 170, 52},
     "P&lace invisible tasks...",
     "Unsichtbare Tasks pla&zieren..."},
    {193, "Button", 0x50030009, {178, 92, 161, 12}, "normal", "normal"},
    {194,
     "Button",
     0x50000009,
     {178, 105, 161, 12},
     "at the beginning of the task list",
     "am Anfang der Taskliste"},
    {195,
     "Button",
     0x50000009,
     {178, 118, 161, 12},
     "at the end of the task list",
     "am Ende der Taskliste"},
    {no_id,
     "Button",
     0x50020007,
     {7, 137, 162, 42},
     "N&umber of lines in task list",
     "Anzahl Zeilen &der Taskliste"},
    {no_id,
     "Static",
     0x50020000,
     {12, 152, 131, 8},
     "If icons are shown in the task list",
     "Wenn Symbole angezeigt werden"},
    {187, "Edit", 0x50810000, {147, 150, 16, 12}, "", ""},
    {no_id,
     "Static",
     0x50020000,
     {12, 167, 131, 8},
     "If no icons are shown in the task list",
     "Wenn keine Symbole angezeigt werden"},
    {188, "Edit", 0x50810000, {147, 164, 16, 12}, "", ""},
    {1002, "DlgElement", 0x58000001, {0, 194, 362, 1}, "", ""},
    {1, "Button", 0x50030001, {121, 202, 52, 14}, "Ok", "Ok"},
    {2, "Button", 0x50030000, {188, 202, 52, 14}, "Cancel", "Abbrechen"},
};

// The texts differ between the editions in one row, "by" and "von". The other captions are
// repeated in both columns so that the German build checks them as well.
const ControlRow about_rows[] = {
    {1000, "DlgElement", 0x5800000C, {0, 0, 119, 96}, "", ""},
    {1001, "DlgElement", 0x58000003, {17, 6, 84, 66}, "", ""},
    {no_id, "Static", 0x50000001, {22, 11, 77, 8}, "Plenwickutil 1.21", "Plenwickutil 1.21"},
    {no_id, "Static", 0x50000001, {22, 23, 77, 8}, "by", "von"},
    // The third and fourth lines are ours to choose, the same in both editions.
    {no_id,
     "Static",
     0x50000001,
     {22, 35, 77, 8},
     "the Plenwick developers",
     "the Plenwick developers"},
    {no_id,
     "Static",
     0x50000001,
     {22, 59, 77, 8},
     "Windows 3.x task list",
     "Windows 3.x task list"},
    {1, "Button", 0x50010001, {33, 78, 52, 14}, "Ok", "Ok"},
};

// Menu 1, flattened in order; depth 0 is the menu bar.
enum class Item { Command, Separator, Popup };
// Popups and separators carry id 0 here, and the menu test compares the id on those rows too, so
// the parser has to report 0 for them. Separators also need an empty text.
struct MenuRow {
    int depth;
    Item kind;
    WORD id;
    const char* en;
    const char* de;
};

// A popup's row comes first and its entries follow one level deeper, until a row of lesser depth
// closes it: "&Task(s)" at depth 1 owns the five rows of depth 2 below it. An id shared with a
// dialog control does not mean a shared text. Command 136 has no trailing space here, and 111 has
// its German mnemonic on another letter.
const MenuRow menu_rows[] = {
    {0, Item::Popup, 0, "", ""},
    {1, Item::Command, 1, "&Switch to", "&Wechseln zu"},
    {1, Item::Command, 110, "&End Task(s)", "Task(s) &beenden"},
    {1, Item::Separator, 0, "", ""},
    {1, Item::Command, 111, "&Minimize task(s)", "Task(s) zum &Symbol"},
    {1, Item::Command, 112, "Minimize &others", "An&dere zum Symbol"},
    {1, Item::Command, 113, "Minimize a&ll", "&Alle zum Symbol"},
    {1, Item::Separator, 0, "", ""},
    {1, Item::Command, 120, "Show &invisible", "Unsichtbare &zeigen"},
    {1, Item::Command, 121, "Arrange o&nly selected tasks", "Nur s&elektierte Tasks anordnen"},
    {1, Item::Separator, 0, "", ""},
    {1, Item::Command, 135, "R&un...", "Aus&f\xFChren..."},
    {1, Item::Command, 136, "E&xit Windows", "W&indows beenden"},
    {1, Item::Separator, 0, "", ""},
    {1, Item::Popup, 0, "&Task(s)", "&Task(s)"},
    {2, Item::Command, 130, "&invisible", "&unsichtbar"},
    {2, Item::Command, 131, "&visible", "&sichtbar"},
    {2, Item::Command, 132, "&on top", "&immer vorne"},
    {2, Item::Command, 133, "&not on top", "&nicht vorne"},
    {2, Item::Command, 134, "&kill", "'&Kill'"},
    {1, Item::Popup, 0, "&Desktop", "&Desktop"},
    {2, Item::Command, 114, "&Cascade",
     "\xDC"
     "ber&lappend"},
    {2, Item::Command, 115, "Tile ve&rtical", "&Nebeneinander"},
    {2, Item::Command, 116, "Tile &horizontal", "&Untereinander"},
    {2, Item::Command, 117, "&Arrange icons", "&Symbole anordnen"},
    {1, Item::Popup, 0, "O&ptions", "&Optionen"},
    {2, Item::Command, 180, "&Show icons in task list", "&Symbole in Taskliste zeigen"},
    {2, Item::Command, 181, "Default: show &invisible", "Standard: &Unsichtbare zeigen"},
    {2, Item::Command, 182, "Default: show &full dialog", "Standard: &Ganzer Dialog zeigen"},
    {2, Item::Command, 185, "Default: Arrange &only selected tasks",
     "Standard: &Nur selektierte Tasks anordnen"},
    {2, Item::Command, 183, "&Minimize other tasks when 'Switch to'",
     "&Bei 'Wechseln zu' andere Tasks minimieren"},
    {2, Item::Command, 186, "&Close only after 'Switch to' and 'End task'",
     "Nur Schliessen bei '&Wechseln zu' und 'Beenden'"},
    {2, Item::Command, 184, "Save &position on exit", "&Position beim Beenden speichern"},
    {2, Item::Command, 189, "Use p&attern in dialog", "&Muster in Dialog verwenden"},
    {2, Item::Separator, 0, "", ""},
    {2, Item::Popup, 0, "Sort &tasks...", "&Taskliste sortieren..."},
    {3, Item::Command, 190, "&Don't sort tasks", "Tasks &nicht sortieren"},
    {3, Item::Command, 191, "Sort tasks &alphabetically", "Tasks &alphabetisch sortieren"},
    {3, Item::Command, 192, "Sort tasks &reverse alphabetically",
     "Tasks u&mgekehrt alphabetisch sortieren"},
    {2, Item::Popup, 0, "P&lace invisible tasks...", "Unsichtbare Tasks pla&zieren..."},
    {3, Item::Command, 193, "&normal", "&normal"},
    {3, Item::Command, 194, "at the &beginning of the task list", "am &Anfang der Taskliste"},
    {3, Item::Command, 195, "at the &end of the task list", "am &Ende der Taskliste"},
    {2, Item::Separator, 0, "", ""},
    {2, Item::Command, 199, "A&bout...",
     "&\xDC"
     "ber..."},
};

struct ProgramTextRow {
    // Printed when the comparison fails, since the loop over the table would otherwise not show
    // which constant is wrong.
    const char* name;
    // Points at the constant linked from the edition's compiled resources, whereas en and de are
    // the expected values typed in below.
    const char* actual;
    const char* en;
    const char* de;
};

// The kill question is cut in two because German needs words after the gap, "wirklich abrupt
// beenden?", where English needs just a question mark. The \r characters are line breaks inside a
// message and belong to the expected bytes.
const ProgramTextRow program_text_rows[] = {
    {"TxtCommandLabel", TxtCommandLabel, "&Command:", "&Befehl:"},
    {"TxtHistoryTitle", TxtHistoryTitle, "< Command history >", "< Bisherige Befehle >"},
    {"TxtLaunchFailed", TxtLaunchFailed, " couldn't be launched",
     " konnte nicht ausgef\xFChrt werden!"},
    {"TxtFilterPrograms", TxtFilterPrograms, "Programs", "Programme"},
    {"TxtFilterAll", TxtFilterAll, "All files", "Alle Dateien"},
    {"TxtRunTitle", TxtRunTitle, "Run", "Ausf\xFChren"},
    {"TxtKillPrefix", TxtKillPrefix, "Do you really want to kill the task\r\r",
     "Wollen Sie die Anwendung\r\r"},
    {"TxtKillSuffix", TxtKillSuffix, "?", "\r\rwirklich abrupt beenden?"},
    {"TxtHistoryRange", TxtHistoryRange,
     "The number of commands in the history list\rmust be a number between 0 and 20!",
     "Die Anzahl der gespeicherten bisherigen Befehle\rmu\xDF eine Zahl zwischen 0 und 20 sein!"},
    {"TxtLinesRange", TxtLinesRange,
     "The number of lines in task list\rmust be a number between 1 and 30!",
     "Die Anzahl Zeilen der Taskliste\rmu\xDF eine Zahl zwischen 1 und 30 sein!"},
};

// The pattern bitmap, byte for byte: header, palette (blue, green, red, 0), rows bottom-up.
// clang-format off
const uint8_t pattern_bytes[] = {
    40, 0, 0, 0,  8, 0, 0, 0,  8, 0, 0, 0,  1, 0,  4, 0, // size, width, height, planes, bits
    0, 0, 0, 0,  32, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  // compression, image size, resolution
    0, 0, 0, 0,  16, 0, 0, 0,                            // colours used, important colours
    0, 0, 0, 0,      0, 0, 128, 0,      0, 128, 0, 0,      0, 128, 128, 0,     // 0 to 3
    128, 0, 0, 0,    128, 0, 128, 0,    128, 128, 0, 0,    128, 128, 128, 0,   // 4 to 7
    192, 192, 192, 0, 0, 0, 255, 0,     0, 255, 0, 0,      0, 255, 255, 0,     // 8 to 11
    255, 0, 0, 0,    255, 0, 255, 0,    255, 255, 0, 0,    255, 255, 255, 0,   // 12 to 15
    0x8F, 0x8F, 0x8F, 0x8F,  0x88, 0x88, 0x88, 0x88, // rows 7 and 6, bottom-up
    0x8F, 0x8F, 0x8F, 0x8F,  0x88, 0x88, 0x88, 0x88, // rows 5 and 4
    0x8F, 0x8F, 0x8F, 0x8F,  0x88, 0x88, 0x88, 0x88, // rows 3 and 2
    0x8F, 0x8F, 0x8F, 0x8F,  0x88, 0x88, 0x88, 0x88, // rows 1 and 0
};
// clang-format on

const char* Edition(const char* en, const char* de) {
    // With the German flag set, Edition("Options", "Optionen") gives "Optionen", otherwise
    // "Options". Callers write the English text first; swapped arguments would compile and then
    // fail in both builds, unless the two texts are equal.
    return german_edition ? de : en;
}

// Fixture that registers the edition's linked resource data as a module of the test desktop, so
// the tests reach it by module handle, type and name as a program would. Data() finds the raw
// bytes of one resource and Dialog() parses them as a dialog template. googletest builds a new
// fixture for each test, so no test sees another's module.
class ResourcesTest : public testsupport::DesktopTest {
  protected:
    ResourcesTest() {
        // The handle has to exist before the module is added, because the module is registered
        // under it and the lookups below pass the same handle.
        m_module = Desk().Handles().Allocate(desktop::HandleKind::Module);
        // The span refers to the linked array, which lives as long as the program, so it stays
        // valid for the whole test.
        Desk().Modules().Add(m_module, "PLENWICK",
                             std::span<const uint8_t>(PlenwickResourceData, PlenwickResourceSize));
    }

    std::span<const uint8_t> Data(WORD type, LPCSTR name) {
        auto data = desktop::FindResourceData(m_module, type, name);
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // A missing resource is recorded as a failure and the caller goes on with an empty span,
        // so callers that index into the bytes must check the size first.
        EXPECT_TRUE(data.has_value());
        return data.value_or(std::span<const uint8_t>());
    }

    desktop::DialogTemplate Dialog(WORD id) {
        // MAKEINTRESOURCE packs the number into a pointer-sized value, so the same name parameter
        // takes ids such as 10 and strings such as "DLGPATTERN".
        auto dialog = desktop::ParseDialogTemplate(Data(RT_DIALOG, MAKEINTRESOURCE(id)));
        EXPECT_TRUE(dialog.has_value()) << "dialog " << id;
        // After a failed parse the caller gets an empty template. It holds no items, so the ASSERT
        // on the item count stops the test before an item is indexed.
        return dialog.value_or(desktop::DialogTemplate{});
    }

    HINSTANCE m_module = 0;
};

// Checks what the four dialogs have in common along with what the caller passes in: no menu, no
// window class of their own, and the font Helv in 8 points. EXPECT is used throughout, so one run
// reports all the fields that differ.
void ExpectHeader(const desktop::DialogTemplate& dialog, DWORD style, Box box,
                  const char* caption) {
    EXPECT_EQ(dialog.style, style);
    EXPECT_EQ(dialog.x, box.x);
    EXPECT_EQ(dialog.y, box.y);
    EXPECT_EQ(dialog.cx, box.cx);
    EXPECT_EQ(dialog.cy, box.cy);
    EXPECT_FALSE(dialog.menu.has_value());
    EXPECT_EQ(dialog.class_name, "");
    EXPECT_EQ(dialog.caption, caption);
    // Point size and face are stored in a template when its style has the DS_SETFONT bit, 0x40.
    // The expected styles 0x90C800C0, 0x90C800C2 and 0x90400042 all contain it.
    EXPECT_EQ(dialog.point_size, 8);
    EXPECT_EQ(dialog.face, "Helv");
}

void ExpectItem(const desktop::DialogItemTemplate& item, WORD id, const char* class_name,
                DWORD style, Box box, const char* text) {
    // Adds the id to failure messages from this helper, which would otherwise name just the field.
    // Labels and group boxes show up as 65535.
    SCOPED_TRACE(testing::Message() << "control " << id);
    EXPECT_EQ(item.id, id);
    EXPECT_EQ(item.class_name, class_name);
    EXPECT_EQ(item.style, style);
    EXPECT_EQ(item.x, box.x);
    EXPECT_EQ(item.y, box.y);
    EXPECT_EQ(item.cx, box.cx);
    EXPECT_EQ(item.cy, box.cy);
    EXPECT_EQ(item.text, text);
    // A template can give a control's text as a string or as a resource number. These controls use
    // strings, so the number must be absent, and no creation data may follow the item.
    EXPECT_FALSE(item.text_id.has_value());
    EXPECT_TRUE(item.extra.empty());
}

TEST_F(ResourcesTest, TaskListTemplatesMatchTheTable) {
    // One style for both editions: WS_VISIBLE is kept in the German template 10 too.
    const char* caption = Edition("Task list", "Task-Liste");
    // Both templates are held against one table, so a control has to sit at the same index in 10
    // and in 11.
    auto text_form = Dialog(10);
    auto icon_form = Dialog(11);
    ExpectHeader(text_form, 0x90C800C0, {42, 25, 232, 234}, caption);
    ExpectHeader(icon_form, 0x90C800C0, {42, 25, 232, 273}, caption);
    // The counts must match before the loop, which indexes both item lists by table row. ASSERT
    // ends the test here, so a short list can't be read past its end.
    ASSERT_EQ(text_form.items.size(), std::size(task_list_rows));
    ASSERT_EQ(icon_form.items.size(), std::size(task_list_rows));
    for (size_t i = 0; i < std::size(task_list_rows); ++i) {
        const TaskListRow& row = task_list_rows[i];
        // The index is traced next to the id because a control inserted or dropped in the layout
        // shifts the rows after it. The first failing index then shows where the shift begins.
        SCOPED_TRACE(testing::Message() << "template order " << i);
        ExpectItem(text_form.items[i], row.id, row.class_name, row.style10, row.box10,
                   Edition(row.en10, row.de));
        ExpectItem(icon_form.items[i], row.id, row.class_name, row.style11, row.box11,
                   Edition(row.en11, row.de));
    }
}

// Runs dialogs 12 and 19 through the same two helpers as the task list. Their tables have
// different lengths, so each case carries its rows as a span that knows its size.
TEST_F(ResourcesTest, OptionsAndAboutTemplatesMatchTheTable) {
    struct Case {
        WORD id;
        DWORD style;
        Box box;
        const char* caption;
        std::span<const ControlRow> rows;
    };
    const Case cases[] = {
        {12, 0x90C800C2, {63, 38, 362, 222}, Edition("Options", "Optionen"), options_rows},
        {19, 0x90400042, {66, 40, 119, 96}, "", about_rows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dialog " << c.id);
        auto dialog = Dialog(c.id);
        ExpectHeader(dialog, c.style, c.box, c.caption);
        ASSERT_EQ(dialog.items.size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const ControlRow& row = c.rows[i];
            ExpectItem(dialog.items[i], row.id, row.class_name, row.style, row.box,
                       Edition(row.en, row.de));
        }
    }
}

// Walks the menu tree in pre-order, adding an item first and its children after it with depth + 1,
// which is the order of menu_rows. The output holds pointers into the tree, so the parsed menu
// must outlive it and must not be changed meanwhile. Items are appended, so callers pass in an
// empty vector.
void Flatten(const std::vector<desktop::MenuTemplateItem>& items, int depth,
             std::vector<std::pair<int, const desktop::MenuTemplateItem*>>& out) {
    for (const auto& item : items) {
        out.emplace_back(depth, &item);
        Flatten(item.items, depth + 1, out);
    }
}

TEST_F(ResourcesTest, MenuMatchesTheTableWithNothingCheckedOrGreyed) {
    auto data = Data(RT_MENU, MAKEINTRESOURCE(1));
    // Guards the four header bytes read on the next line, since Data() returns an empty span when
    // the menu is missing.
    ASSERT_GE(data.size(), 4u);
    // OR-ing the bytes gives 0 just when all four are 0, so one check covers the version word and
    // the offset word.
    EXPECT_EQ(data[0] | data[1] | data[2] | data[3], 0) << "header: version 0, offset 0";
    auto menu = desktop::ParseMenuTemplate(data);
    ASSERT_TRUE(menu.has_value());
    ASSERT_EQ(menu->items.size(), 1u) << "one popup on the menu bar";
    std::vector<std::pair<int, const desktop::MenuTemplateItem*>> flat;
    Flatten(menu->items, 0, flat);
    ASSERT_EQ(flat.size(), std::size(menu_rows));
    for (size_t i = 0; i < flat.size(); ++i) {
        const MenuRow& row = menu_rows[i];
        const auto& [depth, item] = flat[i];
        SCOPED_TRACE(testing::Message() << "menu row " << i << " \"" << row.en << "\"");
        EXPECT_EQ(depth, row.depth);
        // Checked in both directions: a popup must report itself as one, and a command or
        // separator must not. The same goes for separators on the next line.
        EXPECT_EQ(item->IsPopup(), row.kind == Item::Popup);
        EXPECT_EQ(item->IsSeparator(), row.kind == Item::Separator);
        EXPECT_EQ(item->id, row.id);
        EXPECT_EQ(item->text, Edition(row.en, row.de));
        // Only MF_POPUP: no check mark, no grey, no break.
        EXPECT_EQ(item->flags, row.kind == Item::Popup ? 0x10 : 0);
    }
}

TEST_F(ResourcesTest, PatternBitmapIsByteForByteTheDocumentedDib) {
    auto data = Data(RT_BITMAP, "DLGPATTERN");
    // The expected size is 136 bytes: a 40-byte header, 16 palette entries of 4 bytes and 8 rows
    // of 4 bytes. A row is 8 pixels at 4 bits, which already makes 4 bytes, so no padding is
    // needed.
    ASSERT_EQ(data.size(), sizeof pattern_bytes);
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()),
              std::vector<uint8_t>(std::begin(pattern_bytes), std::end(pattern_bytes)));
}

// Lists the whole module as "type:name" strings, so an extra resource fails just as a missing one
// does. Types 5, 4 and 2 are dialog, menu and bitmap. The comparison includes the order: dialogs
// first, the bitmap last.
TEST_F(ResourcesTest, ModuleHoldsExactlyTheProgramsResources) {
    auto* module = Desk().Modules().Find(m_module);
    ASSERT_NE(module, nullptr);
    const auto& index = desktop::ResourcesOf(*module);
    EXPECT_TRUE(index.Complete());
    std::vector<std::string> found;
    for (const auto& entry : index.Entries())
        found.push_back(
            std::to_string(*entry.type.ordinal) + ":" +
            (entry.name.ordinal ? std::to_string(*entry.name.ordinal) : entry.name.name));
    EXPECT_EQ(found,
              (std::vector<std::string>{"5:10", "5:11", "5:12", "5:19", "4:1", "2:DLGPATTERN"}));
}

// A name may be a string, compared without regard to case, a number, or a "#" followed by decimal
// digits. "#10" finds dialog 10, while "#1O" ends in the letter O and finds nothing. Names one
// letter longer or shorter than the real one guard against matching by prefix.
TEST_F(ResourcesTest, LookupByNameIgnoresCaseAndKeepsTypesApart) {
    auto pattern = Data(RT_BITMAP, "DLGPATTERN");
    struct Case {
        WORD type;
        LPCSTR name;
        bool found;
    };
    const Case cases[] = {
        {RT_BITMAP, "DlgPattern", true},
        {RT_BITMAP, "dlgpattern", true},
        {RT_BITMAP, "DlgPatterns", false},
        {RT_BITMAP, "DlgPatter", false},
        {RT_DIALOG, "DlgPattern", false},
        {RT_BITMAP, MAKEINTRESOURCE(10), false},
        {RT_DIALOG, "#10", true},
        {RT_DIALOG, "#1O", false},
        {RT_MENU, MAKEINTRESOURCE(1), true},
        {RT_MENU, MAKEINTRESOURCE(2), false},
    };
    for (const Case& c : cases) {
        // A numeric name is not a pointer to text. Building a std::string from it would read from
        // address 1 or 10, so IS_INTRESOURCE decides first and numbers are printed as numbers.
        SCOPED_TRACE(IS_INTRESOURCE(c.name) ? std::to_string(reinterpret_cast<uintptr_t>(c.name))
                                            : std::string(c.name));
        auto data = desktop::FindResourceData(m_module, c.type, c.name);
        EXPECT_EQ(data.has_value(), c.found);
    }
    auto by_other_case = desktop::FindResourceData(m_module, RT_BITMAP, "DlgPattern");
    ASSERT_TRUE(by_other_case.has_value());
    // Compares addresses, not contents: both spellings must lead to the same place in the module's
    // data.
    EXPECT_EQ(by_other_case->data(), pattern.data());
    EXPECT_EQ(desktop::FindResourceData(m_module, RT_DIALOG, "#10")->data(),
              Data(RT_DIALOG, MAKEINTRESOURCE(10)).data());
    // An absent module gives an empty result, both for handle 0 and for a number next to the valid
    // handle.
    EXPECT_FALSE(desktop::FindResourceData(0, RT_DIALOG, MAKEINTRESOURCE(10)).has_value());
    EXPECT_FALSE(
        desktop::FindResourceData(m_module + 1, RT_DIALOG, MAKEINTRESOURCE(10)).has_value());
}

TEST_F(ResourcesTest, ProgramTextsAreTheEditionsBytes) {
    // EXPECT_STREQ compares the characters; comparing the two pointers would fail even for equal
    // texts.
    for (const ProgramTextRow& row : program_text_rows)
        EXPECT_STREQ(row.actual, Edition(row.en, row.de)) << row.name;
}

// Every text of the edition, resources and program texts, for checks over all of them.
std::vector<std::string> AllTexts(const std::vector<desktop::DialogTemplate>& dialogs,
                                  const desktop::MenuTemplate& menu) {
    // Gathers dialog captions, control texts, menu texts and program texts. The program texts
    // can't be left out: in the German tables the byte 0xDF occurs in the two range messages and
    // nowhere else.
    std::vector<std::string> texts;
    for (const auto& dialog : dialogs) {
        texts.push_back(dialog.caption);
        for (const auto& item : dialog.items)
            texts.push_back(item.text);
    }
    std::vector<std::pair<int, const desktop::MenuTemplateItem*>> flat;
    Flatten(menu.items, 0, flat);
    for (const auto& [depth, item] : flat)
        texts.push_back(item->text);
    for (const ProgramTextRow& row : program_text_rows)
        texts.push_back(row.actual);
    return texts;
}

TEST_F(ResourcesTest, OnlyTheGermanLettersLieAbove127) {
    std::vector<desktop::DialogTemplate> dialogs = {Dialog(10), Dialog(11), Dialog(12), Dialog(19)};
    auto menu = desktop::ParseMenuTemplate(Data(RT_MENU, MAKEINTRESOURCE(1)));
    ASSERT_TRUE(menu.has_value());
    // A set records which bytes occur, not how often. The comparison at the end works both ways: a
    // stray byte fails the test, and so does a German letter that no text contains. In English the
    // set must stay empty.
    std::set<uint8_t> high;
    // The characters are cast to uint8_t because char may be signed, and then 0xFC would be
    // negative and never exceed 127.
    for (const std::string& text : AllTexts(dialogs, *menu))
        for (char c : text)
            if (static_cast<uint8_t>(c) > 127)
                high.insert(static_cast<uint8_t>(c));
    // ü, ß and Ü in German; the invisible marker 0xA4 belongs to the program, not to a text.
    const std::set<uint8_t> expected =
        german_edition ? std::set<uint8_t>{0xDC, 0xDF, 0xFC} : std::set<uint8_t>{};
    EXPECT_EQ(high, expected);
}

// Damaged resource data is refused, never read past its end.
TEST_F(ResourcesTest, TruncatedDataIsRefused) {
    auto dialog = Data(RT_DIALOG, MAKEINTRESOURCE(19));
    // Tries each shorter length from 0 up to one byte less than the whole. This also requires the
    // resource to end exactly where its content ends: with padding at the end, a cut inside the
    // padding would still parse and the test would fail.
    for (size_t size = 0; size < dialog.size(); ++size)
        EXPECT_FALSE(desktop::ParseDialogTemplate(dialog.first(size)).has_value()) << size;
    auto menu = Data(RT_MENU, MAKEINTRESOURCE(1));
    for (size_t size = 0; size < menu.size(); ++size)
        EXPECT_FALSE(desktop::ParseMenuTemplate(menu.first(size)).has_value()) << size;

    // An index of a cut .res keeps the resources before the cut.
    std::span<const uint8_t> all(PlenwickResourceData, PlenwickResourceSize);
    // Taking off the last byte damages the last resource, which is the bitmap according to the
    // order checked in ModuleHoldsExactlyTheProgramsResources. The dialogs come before it and must
    // still be found. If another resource is put last, the names looked up below have to change
    // too.
    desktop::ResourceIndex index(all.first(all.size() - 1));
    EXPECT_FALSE(index.Complete());
    auto type = desktop::ResourceId::FromOrdinal(RT_DIALOG);
    EXPECT_NE(index.Find(type, desktop::ResourceId::FromOrdinal(10)), nullptr);
    EXPECT_EQ(index.Find(desktop::ResourceId::FromOrdinal(RT_BITMAP),
                         desktop::ResourceId::FromName("DLGPATTERN")),
              nullptr);
}

TEST(MenuTemplateTest, SeparatorFlagAndDeepNesting) {
    // A separator written with MF_SEPARATOR, then a popup nested beyond any real menu.
    const uint8_t separator[] = {0, 0, 0, 0, 0x80, 0x08, 0, 0, 0};
    auto menu = desktop::ParseMenuTemplate(separator);
    ASSERT_TRUE(menu.has_value());
    ASSERT_EQ(menu->items.size(), 1u);
    EXPECT_TRUE(menu->items[0].IsSeparator());

    // Builds forty popups, each inside the one before and each with the text "x", around a single
    // command "y". The parser must give up at such a depth and not recurse for as long as the data
    // tells it to.
    std::vector<uint8_t> deep = {0, 0, 0, 0};
    for (int level = 0; level < 40; ++level)
        deep.insert(deep.end(), {0x90, 0x00, 'x', 0});
    deep.insert(deep.end(), {0x80, 0x00, 1, 0, 'y', 0});
    EXPECT_FALSE(desktop::ParseMenuTemplate(deep).has_value());

    // Apart from the version word, which is 1 here, this is a menu of one command, so the refusal
    // must come from the version check.
    const uint8_t wrong_version[] = {1, 0, 0, 0, 0x80, 0, 1, 0, 'a', 0};
    EXPECT_FALSE(desktop::ParseMenuTemplate(wrong_version).has_value());
}

// The templates are built by hand to reach cases the program's own dialogs don't have: a menu
// number, a window class, a text given as a number, and creation data.
TEST(DialogTemplateTest, UnknownPredefinedClassAndOrdinalTexts) {
    // One item, no font: class byte 0x82 (Static) with an icon number as its text, then 0x86.
    auto make = [](uint8_t class_byte) {
        // The fields are little-endian words: style 0x50000000, one item, then 1, 2, 3 and 4 for
        // x, y, width and height. The style lacks the DS_SETFONT bit, so no font follows the
        // caption.
        std::vector<uint8_t> bytes = {
            0, 0, 0, 0x50, 1, 1, 0,   2, 0,   3,
            0, 4, 0, 0xFF, 7, 0, 'C', 0, 'T', 0}; // menu 7, class C, caption T
        // The item holds x 5, y 6, width 7, height 8, id 9, its style and the class byte. 0xFF
        // announces a numeric text, here 0x2A, and the 2 after it is the number of creation data
        // bytes, 0xAB and 0xCD.
        bytes.insert(bytes.end(), {5, 0, 6,    0,          7,    0,    8,    0, 9,    0,   0,
                                   0, 0, 0x50, class_byte, 0xFF, 0x2A, 0x00, 2, 0xAB, 0xCD});
        return bytes;
    };
    auto dialog = desktop::ParseDialogTemplate(make(0x82));
    ASSERT_TRUE(dialog.has_value());
    ASSERT_TRUE(dialog->menu.has_value());
    EXPECT_EQ(dialog->menu->ordinal, std::optional<WORD>(7));
    EXPECT_EQ(dialog->class_name, "C");
    EXPECT_EQ(dialog->caption, "T");
    ASSERT_EQ(dialog->items.size(), 1u);
    EXPECT_EQ(dialog->items[0].class_name, "Static");
    EXPECT_EQ(dialog->items[0].text_id, std::optional<WORD>(0x2A));
    EXPECT_EQ(dialog->items[0].extra, (std::vector<uint8_t>{0xAB, 0xCD}));
    // Predefined window classes have the codes 0x80 to 0x85, so 0x86 names none. The other bytes
    // are the same as in the template that was just accepted.
    EXPECT_FALSE(desktop::ParseDialogTemplate(make(0x86)).has_value());
}

#if !PLENWICK_GERMAN_EDITION

// Runs the resource compiler on a layout and a texts file; returns its exit code and what it
// wrote to stderr.
struct CompilerRun {
    // Stays at -1 if the compiler couldn't be started or was ended by a signal. The failure tests
    // expect exactly 1, so a crash or a missing program doesn't pass for a reported error.
    int exit_code = -1;
    std::string errors;
};

// Writes the sources into the folder, starts the real compiler program with them and collects its
// exit code and stderr. The generated source is left in Out.cpp there for the caller to read. An
// empty ids argument means that no Ids.h is written.
CompilerRun RunCompiler(const testsupport::TempFolder& folder, const std::string& layout,
                        const std::string& texts, const std::string& ids = "") {
    // The stream is a temporary, closed at the end of this statement, so the file is completely
    // written before the compiler starts.
    std::ofstream(folder / "Layout.rc") << layout;
    if (!ids.empty())
        std::ofstream(folder / "Ids.h") << ids; // for INCLUDE "Ids.h"
    std::ofstream(folder / "Texts.txt") << texts;
    std::string compiler = std::string(PLENWICK_BUILD_DIR) + "/tools/rc/plenwick-rc";
    std::string layout_path = (folder / "Layout.rc").string();
    std::string texts_path = (folder / "Texts.txt").string();
    std::string output_path = (folder / "Out.cpp").string();
    std::string errors_path = (folder / "errors.txt").string();
    std::vector<std::string> args = {compiler,   "--layout", layout_path, "--texts",
                                     texts_path, "--output", output_path};
    // posix_spawn takes an array of char pointers. These point into the strings of args, so args
    // must stay unchanged until the call has been made.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    // The argument array has to end with a null pointer, as posix_spawn gets no count.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's stderr to a file in the folder. O_TRUNC empties a file left by an earlier
    // run in the same folder.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    CompilerRun run;
    if (posix_spawn(&pid, compiler.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // Waits for the compiler to finish, which both fills in the status and makes sure that
        // errors.txt is complete before it is read below.
        waitpid(pid, &status, 0);
        // WEXITSTATUS has a meaning just for a normal exit, so WIFEXITED is asked first.
        run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(errors_path);
    std::stringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    return run;
}

const char good_layout[] = "PROGRAMTEXT TxtTitle\n"
                           "DIALOG 7\n"
                           "    STYLE 0x80C00040\n"
                           "    POSITION 1, 2, 30, 40\n"
                           "    CAPTION Title\n"
                           "    FONT 8, \"Helv\"\n"
                           "    CONTROL 1, BUTTON, 0x50010001, 5, 5, Width, 14, Title\n"
                           "END\n";
// The text is UTF-8, which the compiler converts. All three keys are used by good_layout, since a
// key that nothing uses is an error. Title is quoted and so a text, Width is not and so a number.
const char good_texts[] = "TxtTitle = \"Caf\xC3\xA9 \xE2\x82\xAC\"\nTitle = \"T\"\nWidth = 20\n";

TEST(ResourceCompilerTest, GoodSourceCompilesToCodePage1252) {
    // The folder is new for each test, so an Out.cpp found afterwards comes from this run.
    testsupport::TempFolder folder;
    auto run = RunCompiler(folder, good_layout, good_texts);
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    std::ifstream in(folder / "Out.cpp");
    std::stringstream out;
    out << in.rdbuf();
    // é is 0xE9 and the euro sign 0x80 in code page 1252.
    EXPECT_NE(out.str().find("const char TxtTitle[] = \"Caf\\351 \\200\";"), std::string::npos)
        << out.str();
}

// The ids a layout INCLUDEs from a C++ header stand for their numbers: the same resources.
const char good_ids[] = "// Ids.h: the test's ids.\n#pragma once\n\n#include <cstdint>\n\n"
                        "constexpr int16_t DLG_TEST = 7; // a dialog\n"
                        "constexpr int IDC_TEST = 1;\n";

// The compiled source below its first line, which names the folder it was made in.
std::string CompiledSource(const testsupport::TempFolder& folder) {
    // Call this after a successful run: without an Out.cpp there is no newline to find, and substr
    // would throw. The result begins with the newline that ends the first line.
    std::ifstream in(folder / "Out.cpp");
    std::stringstream out;
    out << in.rdbuf();
    return out.str().substr(out.str().find('\n'));
}

TEST(ResourceCompilerTest, IncludedIdsStandForTheirNumbers) {
    // The INCLUDE line is put in front, then the dialog's and the control's numbers are replaced
    // by names. The lengths 8 and 10 are those of "DIALOG 7" and "CONTROL 1,". The comma in the
    // second keeps the match to the id itself.
    std::string named = std::string("INCLUDE \"Ids.h\"\n") + good_layout;
    named.replace(named.find("DIALOG 7"), 8, "DIALOG DLG_TEST");
    named.replace(named.find("CONTROL 1,"), 10, "CONTROL IDC_TEST,");
    // Two folders, as both runs write an Out.cpp and the two files are compared afterwards.
    testsupport::TempFolder by_number, by_name;
    ASSERT_EQ(RunCompiler(by_number, good_layout, good_texts).exit_code, 0);
    auto run = RunCompiler(by_name, named, good_texts, good_ids);
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(CompiledSource(by_name), CompiledSource(by_number));
}

TEST(ResourceCompilerTest, BadIdsAreReportedWithFileAndLine) {
    struct Case {
        const char* what;
        std::string ids;
        std::string expected; // in stderr, after the folder
    };
    const std::string layout = std::string("INCLUDE \"Ids.h\"\n") + good_layout;
    const Case cases[] = {
        {"not a constant", std::string(good_ids) + "int IDC_OTHER = 2;\n",
         "Ids.h:8: error: expected \"constexpr type NAME = number;\""},
        {"named twice", std::string(good_ids) + "constexpr int IDC_TEST = 2;\n",
         "Ids.h:8: error: 'IDC_TEST' is named twice"},
        {"an id that is also a key", std::string(good_ids) + "constexpr int Width = 2;\n",
         "Layout.rc:8:42: error: 'Width' is both a resource id and a key of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder folder;
        auto run = RunCompiler(folder, layout, good_texts, c.ids);
        // The exit code, the message and the absence of Out.cpp are checked together, so an error
        // that is printed while output is still written counts as a failure.
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_NE(run.errors.find(c.expected), std::string::npos) << run.errors;
        EXPECT_FALSE(std::filesystem::exists(folder / "Out.cpp")) << "no output on failure";
    }
}

TEST(ResourceCompilerTest, BadSourceIsReportedWithFileAndLine) {
    struct Case {
        const char* what;
        std::string layout;
        std::string texts;
        std::string expected; // in stderr, after the folder
    };
    std::string good(good_layout);
    // Makes a damaged copy of the good layout by replacing the first match. The text searched for
    // must occur in it, or replace would throw. That is why the caption case searches for "CAPTION
    // Title": a bare "Title" would first match inside TxtTitle.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each case spoils one thing in an otherwise good source, so the expected message can have
    // just one cause. Messages that go on with a file's path are cut before it, as the folder
    // differs from run to run. An example of a position: in the text with U+0100, "TxtTitle = "
    // fills 11 columns and the quote is the 12th, so the character is at column 13.
    const Case cases[] = {
        {"undefined key", replace("CAPTION Title", "CAPTION Titel"), good_texts,
         "Layout.rc:5:13: error: key 'Titel' is not defined in"},
        {"text for a number", replace("Width, 14", "Title, 14"), good_texts,
         "Layout.rc:7:42: error: key 'Title' is a text in"},
        {"coordinate out of range", replace("POSITION 1", "POSITION 40000"), good_texts,
         "Layout.rc:4:14: error: 40000 is out of range for x"},
        {"unknown class", replace("BUTTON", "BUTTONS"), good_texts,
         "Layout.rc:7:16: error: unknown class 'BUTTONS'"},
        {"missing END", replace("END\n", ""), good_texts, "Layout.rc:2: error: DIALOG has no END"},
        {"FONT without DS_SETFONT", replace("0x80C00040", "0x80C00000"), good_texts,
         "Layout.rc:2: error: FONT is given but STYLE lacks DS_SETFONT"},
        {"unknown statement", good + "ICON 3\n", good_texts,
         "Layout.rc:9:1: error: unknown statement 'ICON'"},
        {"bitmap rows of two widths",
         good + "BITMAP P\n BITS 1\n COLOR 0, 0, 0, 0\n COLOR 1, 1, 1, 1\n ROW 0101\n ROW 010\n"
                "END\n",
         good_texts, "Layout.rc:14:6: error: the row is 3 pixels wide, the first row 4"},
        {"pixel beyond the palette", good + "BITMAP P\n BITS 1\n ROW 2\nEND\n", good_texts,
         "Layout.rc:11:6: error: '2' is not a colour index of a 1-bit bitmap"},
        {"character outside code page 1252", good_layout,
         "TxtTitle = \"\xC4\x80\"\nTitle = \"T\"\nWidth = 20\n",
         "Texts.txt:1:13: error: character U+0100 has no place in code page 1252"},
        {"malformed UTF-8", good_layout, "TxtTitle = \"\xC3\"\nTitle = \"T\"\nWidth = 20\n",
         "Texts.txt:1:13: error: malformed UTF-8"},
        {"unterminated text", good_layout, "TxtTitle = \"open\nTitle = \"T\"\nWidth = 20\n",
         "Texts.txt:1:12: error: unterminated string"},
        {"repeated key", good_layout, std::string(good_texts) + "Title = \"U\"\n",
         "Texts.txt:4:1: error: key 'Title' is already defined on line 2"},
        {"unused key", good_layout, std::string(good_texts) + "Spare = 3\n",
         "Texts.txt:4:1: error: key 'Spare' is not used by"},
        {"program text given as a number", good_layout, "TxtTitle = 5\nTitle = \"T\"\nWidth = 20\n",
         "Layout.rc:1:13: error: program text 'TxtTitle' needs a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder folder;
        auto run = RunCompiler(folder, c.layout, c.texts);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_NE(run.errors.find(c.expected), std::string::npos) << run.errors;
        // Position 0 means that the output starts with the path, in the usual path:line:column
        // form, with no other text before the first error.
        EXPECT_EQ(run.errors.find(folder.Path().string()), 0u) << "the file's path comes first";
        EXPECT_FALSE(std::filesystem::exists(folder / "Out.cpp")) << "no output on failure";
    }
}

#endif

} // namespace
