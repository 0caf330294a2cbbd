// SettingsTable.h: the thirteen option keys of [Plenwick], each with its field, default and
// kind, in the order SaveSettings writes them; loading, saving and the tests all read it.
#pragma once

#include "settings/Settings.h"

enum class SettingKind {
    Boolean, // "1" or "0", read by ReadBoolSetting
    Number,  // signed decimal, read by GetProfileInt
};

struct SettingEntry {
    const char* key;
    SettingKind kind;
    bool SettingsRecord::*flag;      // the field of a Boolean, else nullptr
    int16_t SettingsRecord::*number; // the field of a Number, else nullptr
    int16_t defaultValue;            // 1 or 0 for a Boolean
};

constexpr SettingEntry BooleanSetting(const char* key, bool SettingsRecord::*field, bool value) {
    return {key, SettingKind::Boolean, field, nullptr, value ? int16_t{1} : int16_t{0}};
}

constexpr SettingEntry NumberSetting(const char* key, int16_t SettingsRecord::*field,
                                     int16_t value) {
    return {key, SettingKind::Number, nullptr, field, value};
}

constexpr SettingEntry SettingsTable[] = {
    BooleanSetting("ShowIcons", &SettingsRecord::ShowIcons, true),
    BooleanSetting("ShowInvisible", &SettingsRecord::ShowInvisible, false),
    BooleanSetting("ShowFullDialog", &SettingsRecord::ShowFullDialog, false),
    BooleanSetting("ArrangeOnlySelected", &SettingsRecord::ArrangeOnlySelected, false),
    BooleanSetting("MinimizeOthers", &SettingsRecord::MinimizeOthers, false),
    BooleanSetting("CloseOnlyIfSwitchingTasks", &SettingsRecord::CloseOnlyIfSwitchingTasks, false),
    BooleanSetting("SavePosition", &SettingsRecord::SavePosition, false),
    NumberSetting("SortTasks", &SettingsRecord::SortTasks, 0),
    NumberSetting("PlaceInvisible", &SettingsRecord::PlaceInvisible, 0),
    BooleanSetting("UsePatternInDialogs", &SettingsRecord::UsePatternInDialogs, true),
    NumberSetting("TasksInListbox1", &SettingsRecord::TasksInListbox1, 5),
    NumberSetting("TasksInListbox2", &SettingsRecord::TasksInListbox2, 8),
    NumberSetting("HistoryLength", &SettingsRecord::HistoryLength, 8),
};

// A field's value as the profile spells it: 1 or 0 for a Boolean.
constexpr int16_t SettingValue(const SettingsRecord& record, const SettingEntry& entry) {
    return entry.kind == SettingKind::Boolean ? int16_t{record.*entry.flag} : record.*entry.number;
}

constexpr void SetSettingValue(SettingsRecord& record, const SettingEntry& entry, int16_t value) {
    if (entry.kind == SettingKind::Boolean)
        record.*entry.flag = value != 0;
    else
        record.*entry.number = value;
}

// Every option at its default.
constexpr SettingsRecord DefaultSettings() {
    SettingsRecord record{};
    for (const SettingEntry& entry : SettingsTable)
        SetSettingValue(record, entry, entry.defaultValue);
    return record;
}
