// Settings.h: the options, their current twins and the saved dialog position, kept in the
// profile section [Plenwick] of WIN.INI.
#pragma once

#include "platform/Windows.h"

// The section that holds every key of the program.
constexpr char ProfileSection[] = "Plenwick";

// Its keys beside the thirteen options of settings/SettingsTable.h.
constexpr char UseCtl3dKey[] = "UseCtl3D";       // whether Ctl3d.dll may be bound
constexpr char PositionKey[] = "Position";       // the task list dialog's place, "x,y"
constexpr char CommandKeyFormat[] = "Command%d"; // the command history, from 1 (newest)

// The options; each field bears the name of its profile key (the keys, defaults and kinds are
// in settings/SettingsTable.h). Booleans hold exactly 1 or 0.
struct SettingsRecord {
    bool ShowIcons;                 // icons in the list: template 11, else 10
    bool ShowInvisible;             // default of CurrentShowInvisible
    bool ShowFullDialog;            // default of CurrentFullDialog
    bool ArrangeOnlySelected;       // default of CurrentArrangeOnlySelected
    bool MinimizeOthers;            // Switch to also minimises the other shown windows
    bool CloseOnlyIfSwitchingTasks; // show the list again after most commands
    bool SavePosition;              // write Position at the end of a run
    bool UsePatternInDialogs;       // dialog backgrounds use the pattern bitmap
    int16_t SortTasks;              // 0 Z order, 1 ascending, other descending
    int16_t PlaceInvisible;         // 0 in place, 1 first, other last
    int16_t TasksInListbox1;        // list lines with icons
    int16_t TasksInListbox2;        // list lines without icons
    int16_t HistoryLength;          // command history keys kept and offered
};

extern SettingsRecord Settings; // holds the defaults until LoadSettings runs

// What the task list dialog shows and does now; set from their defaults once, by LoadSettings.
extern bool CurrentShowInvisible;
extern bool CurrentArrangeOnlySelected;
extern bool CurrentFullDialog;

// The task list dialog's top-left corner when it was last destroyed.
struct SavedPositionRecord {
    int16_t x;
    int16_t y;
    bool valid; // both numbers of Position parsed, or the dialog recorded its place
};

extern SavedPositionRecord SavedPosition;

// "1" reads as TRUE, "0" as FALSE; anything else (absent, empty, longer than 10 characters)
// as defaultValue.
bool ReadBoolSetting(LPCSTR key, bool defaultValue);
// Write "1" or "0", or value in signed decimal; the platform's result is passed back.
BOOL WriteBoolSetting(LPCSTR key, bool value);
BOOL WriteIntSetting(LPCSTR key, int16_t value);

// Fills Settings, the current twins and SavedPosition from the profile section.
void LoadSettings();
// Writes the thirteen option keys (never UseCtl3D, Position or the command history).
void SaveSettings();

// One number of Position: leading spaces, an optional sign, then decimal digits or '$' and
// hexadecimal digits, and nothing after them. FALSE (and *value 0) when that fails or the
// number leaves 32 bits; else *value is its low 16 bits, read as signed.
BOOL ParsePositionNumber(LPCSTR text, int16_t* value);
// Parses a Position text ("x,y") into SavedPosition, valid only when both numbers parse.
void ParsePosition(LPCSTR text);
// Writes SavedPosition to Position as "%i," then "%i". The caller decides whether (SavePosition).
void WritePosition();

// Deletes the command history keys Command(newLength + 1) to Command(oldLength), in ascending
// order, after HistoryLength was lowered; does nothing when it was not.
void TrimCommandHistory(int16_t oldLength, int16_t newLength);
