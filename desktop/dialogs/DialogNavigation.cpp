// DialogNavigation.cpp: the tab order and the groups of a dialog: GetNextDlgTabItem and
// GetNextDlgGroupItem.
#include "desktop/dialogs/DialogNavigation.h"

#include "platform/Dialogs.h"
#include "platform/User.h"

#include <algorithm>

namespace desktop {

namespace {

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

int IndexOf(const std::vector<HWND>& controls, HWND control) {
    auto it = std::find(controls.begin(), controls.end(), control);
    return it == controls.end() ? -1 : static_cast<int>(it - controls.begin());
}

// Index i steps away from start within [begin, end), wrapping, forwards or backwards.
int Step(int start, int i, int begin, int end, bool previous) {
    int size = end - begin;
    int offset = ((start - begin) + (previous ? -i : i)) % size;
    return begin + (offset < 0 ? offset + size : offset);
}

} // namespace

std::vector<HWND> DialogControls(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    return controls;
}

HWND ControlContaining(HWND dialog, HWND hwnd) {
    while (hwnd && IsWindow(hwnd)) {
        if (!(StyleOf(hwnd) & WS_CHILD))
            return 0;
        HWND parent = GetParent(hwnd);
        if (parent == dialog)
            return hwnd;
        hwnd = parent;
    }
    return 0;
}

bool CanTakeFocus(HWND control) {
    DWORD style = StyleOf(control);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

UINT DialogCodeOf(HWND control, const MSG* msg) {
    return static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)));
}

} // namespace desktop

using namespace desktop;

// Without a control (or with one outside the dialog) the search starts at the first control,
// or the last one going backwards. The control itself is the answer when no other tab stop
// can take the focus; 0 when none can.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> controls = DialogControls(dialog);
    int count = static_cast<int>(controls.size());
    int start = IndexOf(controls, ControlContaining(dialog, control));
    bool backwards = previous != FALSE;
    if (start < 0)
        start = backwards ? 0 : count - 1; // one step from here is the first (last) control
    for (int i = 1; i <= count; ++i) {
        HWND candidate = controls[Step(start, i, 0, count, backwards)];
        if ((StyleOf(candidate) & WS_TABSTOP) && CanTakeFocus(candidate))
            return candidate;
    }
    return 0;
}

// A group runs from a WS_GROUP control (or the first control) up to the next WS_GROUP control;
// the search wraps within it and passes over hidden and disabled controls.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> controls = DialogControls(dialog);
    int at = IndexOf(controls, ControlContaining(dialog, control));
    if (at < 0)
        return 0;
    int begin = at;
    while (begin > 0 && !(StyleOf(controls[begin]) & WS_GROUP))
        --begin;
    int end = at + 1;
    while (end < static_cast<int>(controls.size()) && !(StyleOf(controls[end]) & WS_GROUP))
        ++end;
    for (int i = 1; i <= end - begin; ++i) {
        HWND candidate = controls[Step(at, i, begin, end, previous != FALSE)];
        if (CanTakeFocus(candidate))
            return candidate;
    }
    return controls[at];
}
