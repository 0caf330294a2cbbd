// TaskList.h: the program's picture of the desktop: the listed top-level windows in display
// order, which line of the list is which window, and the lines selected when the list closed.
#pragma once

#include "platform/Windows.h"

// One listed window.
struct TaskEntry {
    HWND window;     // the listed top-level window
    bool visible;    // it was visible when the list was built; never refreshed
    TaskEntry* next; // the following entry in list order; none for the last
};

extern TaskEntry* TaskList;      // first entry, none when empty
extern HWND ActiveAtEnumeration; // the window active when the list was last built

// The list box lines selected when the task list dialog closed, ascending.
struct SelectionRecord {
    int16_t* values; // count values; none when count is 0
    int16_t count;
};

extern SelectionRecord Selection;

// An entry is shown (has a line in the list box) when it was visible or invisible windows are
// shown.
bool IsShownEntry(const TaskEntry* entry);

void BuildTaskList(HWND excluded);
void ApplyTaskOrder();
void SortTaskEntries(TaskEntry** list);
int16_t ActiveShownIndex();
HWND WindowAtShownIndex(int32_t index); // 0 for an index outside the shown entries
bool IsNotSelected(int16_t index);
void ReleaseTaskList();
void ReleaseSelection();

// Compares two titles as the sort does: a to z as their capitals, every other byte by its code,
// the terminating zero included. Negative, zero or positive.
int CompareTitles(const char* a, const char* b);
