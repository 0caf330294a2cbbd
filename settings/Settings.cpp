// Settings.cpp: reading and writing the options and the dialog position in [Plenwick].
#include "settings/Settings.h"

#include "settings/SettingsTable.h"

// Moves the options and the dialog position between the profile and memory. Loading and saving
// walk the same SettingsTable, so the table decides which keys take part and no option is named
// twice here. LoadSettings fills Settings first, then copies three of its fields into the current
// twins, and parses the position last. SaveSettings and WritePosition store the two parts
// independently of each other.
SettingsRecord Settings = DefaultSettings();

bool CurrentShowInvisible = false;
bool CurrentArrangeOnlySelected = false;
bool CurrentFullDialog = false;

SavedPositionRecord SavedPosition = {0, 0, false};

bool ReadBoolSetting(LPCSTR key, bool defaultValue) {
    char text[11]; // at most 10 characters are compared
    GetProfileString(ProfileSection, key, "", text, sizeof text);
    if (lstrcmp(text, "1") == 0)
        return true;
    if (lstrcmp(text, "0") == 0)
        return false;
    return defaultValue;
}

BOOL WriteBoolSetting(LPCSTR key, bool value) {
    return WriteProfileString(ProfileSection, key, value ? "1" : "0");
}

BOOL WriteIntSetting(LPCSTR key, int16_t value) {
    char text[16];
    wsprintf(text, "%i", value);
    return WriteProfileString(ProfileSection, key, text);
}

void LoadSettings() {
    for (const SettingEntry& entry : SettingsTable) {
        // A Number is cut to its low 16 bits, so 40000 in the profile arrives as -25536.
        if (entry.kind == SettingKind::Boolean)
            Settings.*entry.flag = ReadBoolSetting(entry.key, entry.defaultValue != 0);
        else // taken as it comes: the Options dialog's ranges are not enforced here
            Settings.*entry.number =
                (int16_t)GetProfileInt(ProfileSection, entry.key, entry.defaultValue);
    }
    // These copies need the loop above to have run; later changes to Settings do not reach them.
    CurrentShowInvisible = Settings.ShowInvisible;
    CurrentArrangeOnlySelected = Settings.ArrangeOnlySelected;
    CurrentFullDialog = Settings.ShowFullDialog;

    char positionText[256];
    GetProfileString(ProfileSection, PositionKey, "", positionText, sizeof positionText);
    ParsePosition(positionText);
}

// The write results are ignored, so one failed key does not keep the following ones from being
// written.
void SaveSettings() {
    for (const SettingEntry& entry : SettingsTable) {
        if (entry.kind == SettingKind::Boolean)
            WriteBoolSetting(entry.key, Settings.*entry.flag);
        else
            WriteIntSetting(entry.key, Settings.*entry.number);
    }
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

BOOL ParsePositionNumber(LPCSTR text, int16_t* value) {
    *value = 0;
    while (*text == ' ')
        text++;
    BOOL negative = FALSE;
    // The sign is consumed either way and stands before the '$': "-$10" gives -16.
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    BOOL hex = *text == '$';
    if (hex)
        text++;
    // Without this check a lone "-" or "$" would skip the digit loop and pass as 0.
    if (*text == 0)
        return FALSE;

    // The magnitude is gathered in 64 bits, so that a check after every digit catches a number
    // that leaves the 32-bit range before it can overflow.
    const int64_t limit = hex ? 0xFFFFFFFFLL : (negative ? 2147483648LL : 2147483647LL);
    int64_t magnitude = 0;
    for (; *text; text++) {
        int digit = HexDigit(*text);
        if (digit < 0 || (!hex && digit > 9))
            return FALSE;
        magnitude = magnitude * (hex ? 16 : 10) + digit;
        if (magnitude > limit)
            return FALSE;
    }
    // Negating in unsigned arithmetic also covers -2147483648, whose magnitude has no positive
    // 32-bit signed form. Keeping the low 16 bits then turns 70000 into 4464.
    uint32_t bits = (uint32_t)magnitude;
    if (negative)
        bits = 0u - bits;
    *value = (int16_t)(uint16_t)(bits & 0xFFFF);
    return TRUE;
}

void ParsePosition(LPCSTR text) {
    char positionText[256]; // the text is cut at its first comma, in a copy of its own
    int length = 0;
    while (text[length] && length < (int)sizeof positionText - 1) {
        positionText[length] = text[length];
        length++;
    }
    positionText[length] = 0;

    // Cleared first, so that each early return leaves the position invalid. x may already be
    // overwritten by then, so readers must check valid before using the numbers.
    SavedPosition.valid = false;
    int comma = 0;
    while (positionText[comma] && positionText[comma] != ',')
        comma++;
    if (positionText[comma] != ',')
        return;
    positionText[comma] = 0;
    if (!ParsePositionNumber(positionText, &SavedPosition.x))
        return;
    // Only the first comma separates: in "1,2,3" the second part is "2,3", which fails at its
    // comma.
    SavedPosition.valid = ParsePositionNumber(positionText + comma + 1, &SavedPosition.y) != 0;
}

void WritePosition() {
    char positionText[256];
    wsprintf(positionText, "%i,", SavedPosition.x);
    wsprintf(positionText + lstrlen(positionText), "%i", SavedPosition.y);
    WriteProfileString(ProfileSection, PositionKey, positionText);
}

void TrimCommandHistory(int16_t oldLength, int16_t newLength) {
    char key[16];
    // Going from 8 to 5 removes Command6, Command7 and Command8, as a null value deletes a key.
    // The int counter can pass 32767, so the loop ends even for the largest oldLength.
    for (int number = newLength + 1; number <= oldLength; number++) {
        wsprintf(key, CommandKeyFormat, number);
        WriteProfileString(ProfileSection, key, nullptr);
    }
}
