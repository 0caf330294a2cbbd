// TaskList.cpp: building, ordering and reading the task list, and the Selection.
#include "model/TaskList.h"

#include "settings/Settings.h"

#include <algorithm>
#include <vector>

// Takes a snapshot of the desktop's titled top-level windows as a singly linked list and turns
// list box line numbers back into windows. BuildTaskList fills the global list, then
// ApplyTaskOrder relinks the same entries by visibility and title. The index functions count only
// entries that IsShownEntry accepts, so line numbers hold only while the list order and
// CurrentShowInvisible stay unchanged. The entries and the Selection array are heap memory, each
// freed by its own release function.
TaskEntry* TaskList = nullptr;
HWND ActiveAtEnumeration = 0;
SelectionRecord Selection = {nullptr, 0};

bool IsShownEntry(const TaskEntry* entry) {
    return entry->visible || CurrentShowInvisible;
}

// Two bytes hold one character and the terminator, enough to tell an empty title from any other.
static bool HasTitle(HWND w) {
    char first[2];
    return GetWindowText(w, first, sizeof first) > 0 && first[0] != 0;
}

void BuildTaskList(HWND excluded) {
    ActiveAtEnumeration = GetActiveWindow();
    TaskList = nullptr; // the caller has released the previous list
    TaskEntry** tail = &TaskList;
    // Siblings come in Z order, so an unsorted list starts with the topmost window.
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (GetParent(w) != 0 || GetWindow(w, GW_OWNER) != 0 || w == excluded || !HasTitle(w))
            continue;
        *tail = new TaskEntry{w, IsWindowVisible(w) != 0, nullptr};
        tail = &(*tail)->next;
    }
}

static unsigned char Folded(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

// Bytes compare unsigned, so codes above 127 follow ASCII. "Note" precedes "Notepad" because its 0
// is less than 'P'; '_' (95) follows 'a', folded to 65.
int CompareTitles(const char* a, const char* b) {
    for (size_t i = 0;; ++i) {
        unsigned char ca = Folded(static_cast<unsigned char>(a[i]));
        unsigned char cb = Folded(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

// Each title is read once into a 256-byte buffer; entries with equal titles keep their order
// in both directions, as inserting each entry after all its equals does.
void SortTaskEntries(TaskEntry** list) {
    struct Item {
        TaskEntry* entry;
        char title[256];
    };
    std::vector<Item> items;
    for (TaskEntry* e = *list; e; e = e->next) {
        items.push_back(Item{e, {}});
        GetWindowText(e->window, items.back().title, sizeof items.back().title);
    }
    // Any other value sorts descending; callers skip the sort for 0.
    bool ascending = Settings.SortTasks == 1;
    std::stable_sort(items.begin(), items.end(), [ascending](const Item& x, const Item& y) {
        int c = CompareTitles(x.title, y.title);
        return ascending ? c < 0 : c > 0;
    });
    TaskEntry** tail = list;
    for (Item& item : items) {
        *tail = item.entry;
        tail = &item.entry->next;
    }
    *tail = nullptr;
}

void ApplyTaskOrder() {
    if (Settings.PlaceInvisible == 0) {
        if (Settings.SortTasks != 0)
            SortTaskEntries(&TaskList);
        return;
    }
    TaskEntry* invisible = nullptr;
    TaskEntry* visible = nullptr;
    TaskEntry** invisible_tail = &invisible;
    TaskEntry** visible_tail = &visible;
    for (TaskEntry* e = TaskList; e;) {
        TaskEntry* next = e->next;
        // Cut the old link, so that whichever entry ends up last in its group ends that group.
        e->next = nullptr;
        // A reference to the chosen tail, so advancing it below updates that group's own tail.
        TaskEntry**& tail = e->visible ? visible_tail : invisible_tail;
        *tail = e;
        tail = &e->next;
        e = next;
    }
    if (Settings.SortTasks != 0) {
        SortTaskEntries(&invisible);
        SortTaskEntries(&visible);
    }
    TaskEntry* first = Settings.PlaceInvisible == 1 ? invisible : visible;
    TaskEntry* second = Settings.PlaceInvisible == 1 ? visible : invisible;
    // An empty first group has no last entry to link from, so the second becomes the whole list.
    TaskList = first ? first : second;
    if (first) {
        TaskEntry* last = first;
        while (last->next)
            last = last->next;
        last->next = second;
    }
}

// If the active window is not shown, the result is the number of shown entries before it: with A
// shown, B hidden and active, C shown, it is 1, C's line.
int16_t ActiveShownIndex() {
    int16_t shown = 0;
    for (TaskEntry* e = TaskList; e; e = e->next) {
        if (e->window == ActiveAtEnumeration)
            return shown;
        if (IsShownEntry(e))
            ++shown;
    }
    return 0;
}

HWND WindowAtShownIndex(int32_t index) {
    if (index < 0)
        return 0;
    int32_t shown = 0;
    for (TaskEntry* e = TaskList; e; e = e->next) {
        if (!IsShownEntry(e))
            continue;
        if (shown == index)
            return e->window;
        ++shown;
    }
    return 0;
}

bool IsNotSelected(int16_t index) {
    for (int16_t i = 0; i < Selection.count; ++i)
        if (Selection.values[i] == index)
            return false;
    return true;
}

void ReleaseTaskList() {
    TaskEntry* e = TaskList;
    while (e) {
        // Read the link before delete frees the entry holding it.
        TaskEntry* next = e->next;
        delete e;
        e = next;
    }
    TaskList = nullptr;
}

// Resetting both fields makes a repeated call harmless.
void ReleaseSelection() {
    delete[] Selection.values;
    Selection.values = nullptr;
    Selection.count = 0;
}
