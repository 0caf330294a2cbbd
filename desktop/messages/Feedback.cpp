// Feedback.cpp: the beeps and cursors by which the system answers the user.
#include "desktop/Desktop.h"

using namespace desktop;

void MessageBeep(UINT type) {
    Desktop::The().Beeps().push_back(type);
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    // Only the system's cursors exist: programs here carry no cursor resources.
    if (instance != 0 || !IS_INTRESOURCE(name))
        return 0;
    Desktop& d = Desktop::The();
    WORD id = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    if (id < 32512 || id > 32516)
        return 0;
    HCURSOR& cursor = d.SystemCursors()[id];
    if (!cursor)
        cursor = d.Handles().Allocate(HandleKind::Cursor);
    return cursor;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR& current = Desktop::The().CurrentCursor();
    HCURSOR old = current;
    current = cursor;
    return old;
}
