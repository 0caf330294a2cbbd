// Ctl3dSubclass.cpp: the library's window procedures in front of those of dialogs and their
// controls, and the table of the procedures they pass messages on to.
#include "ctl3d/Ctl3d.h"
#include "ctl3d/Ctl3dState.h"

struct Subclassed {
    HWND hwnd; // 0: a free slot
    WNDPROC original;
    Ctl3dKind kind;
};

// Enough for several dialogs of a few dozen controls each open at once.
constexpr int MaxSubclassed = 512;
static Subclassed Table[MaxSubclassed];

static Subclassed* FindSubclassed(HWND hwnd) {
    for (int i = 0; i < MaxSubclassed; i++)
        if (hwnd != 0 && Table[i].hwnd == hwnd)
            return &Table[i];
    return nullptr;
}

WNDPROC OriginalProc(HWND hwnd) {
    Subclassed* entry = FindSubclassed(hwnd);
    return entry ? entry->original : nullptr;
}

BOOL SubclassedKind(HWND hwnd, Ctl3dKind* kind) {
    Subclassed* entry = FindSubclassed(hwnd);
    if (entry)
        *kind = entry->kind;
    return entry != nullptr;
}

// Passes the message on and, at the window's very end, forgets it.
static LRESULT PassOn(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC original = OriginalProc(hwnd);
    LRESULT result = original ? CallWindowProc(original, hwnd, message, wParam, lParam)
                              : DefWindowProc(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        if (Subclassed* entry = FindSubclassed(hwnd))
            entry->hwnd = 0;
    }
    return result;
}

static LRESULT Ctl3dDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        // The controls exist now; those the dialog procedure makes here get the look too.
        LRESULT result = PassOn(hwnd, message, wParam, lParam);
        SubclassDialog(hwnd, CTL3D_ALL);
        return result;
    }
    case WM_CTLCOLOR: {
        HBRUSH brush = Ctl3dCtlColor(static_cast<HDC>(wParam), HIWORD(lParam));
        if (brush != 0)
            return brush;
        return PassOn(hwnd, message, wParam, lParam);
    }
    case WM_PAINT: {
        LRESULT result = PassOn(hwnd, message, wParam, lParam);
        PaintDialogFrames(hwnd);
        return result;
    }
    default:
        return PassOn(hwnd, message, wParam, lParam);
    }
}

static LRESULT Ctl3dButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = PassOn(hwnd, message, wParam, lParam);
    if (message == WM_PAINT)
        Paint3dButton(hwnd);
    return result;
}

// Edit fields and list boxes: their border becomes the inner ring of the sunken frame, and the
// outer ring lies on the dialog around them.
static LRESULT Ctl3dFramedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = PassOn(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCPAINT:
        PaintSunkenFrame(hwnd, TRUE);
        break;
    case WM_NCDESTROY:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
    case WM_GETDLGCODE:
        break;
    default:
        // A scroll bar shares the border and is redrawn whenever the control scrolls, outside
        // WM_NCPAINT: the border's light side comes back after it.
        if (GetWindowLong(hwnd, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL))
            PaintControlBorder(hwnd);
        break;
    }
    return result;
}

// Combo boxes draw their own border in their client area; the library adds the outer ring.
static LRESULT Ctl3dComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = PassOn(hwnd, message, wParam, lParam);
    if (message == WM_PAINT)
        PaintSunkenFrame(hwnd, FALSE);
    return result;
}

static WNDPROC ProcFor(Ctl3dKind kind) {
    switch (kind) {
    case KIND_DIALOG:
        return Ctl3dDlgProc;
    case KIND_BUTTON:
        return Ctl3dButtonProc;
    case KIND_FRAMED:
        return Ctl3dFramedProc;
    case KIND_COMBO:
        return Ctl3dComboProc;
    }
    return nullptr;
}

BOOL SubclassWindow(HWND hwnd, Ctl3dKind kind) {
    if (!IsWindow(hwnd) || FindSubclassed(hwnd))
        return FALSE;
    for (int i = 0; i < MaxSubclassed; i++) {
        if (Table[i].hwnd != 0)
            continue;
        Table[i].hwnd = hwnd;
        Table[i].kind = kind;
        Table[i].original = reinterpret_cast<WNDPROC>(
            SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(ProcFor(kind))));
        return TRUE;
    }
    return FALSE;
}

// The library's kind for a control, and the flag that asks for it; FALSE for the controls that
// keep their look (push buttons, statics, the program's own classes).
static BOOL KindOfControl(HWND control, Ctl3dKind* kind, WORD* flag) {
    char className[32];
    GetClassName(control, className, sizeof className);
    DWORD style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    if (lstrcmpi(className, "Button") == 0) {
        switch (style & 0x0F) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_RADIOBUTTON:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_GROUPBOX:
        case BS_AUTORADIOBUTTON:
            *kind = KIND_BUTTON;
            *flag = CTL3D_BUTTONS;
            return TRUE;
        default:
            return FALSE;
        }
    }
    if (lstrcmpi(className, "Edit") == 0 && (style & WS_BORDER)) {
        *kind = KIND_FRAMED;
        *flag = CTL3D_EDITS;
        return TRUE;
    }
    if (lstrcmpi(className, "ListBox") == 0 && (style & WS_BORDER)) {
        *kind = KIND_FRAMED;
        *flag = CTL3D_LISTBOXES;
        return TRUE;
    }
    if (lstrcmpi(className, "ComboBox") == 0) {
        *kind = KIND_COMBO;
        *flag = CTL3D_COMBOS;
        return TRUE;
    }
    return FALSE;
}

void SubclassDialog(HWND dialog, WORD flags) {
    SubclassWindow(dialog, KIND_DIALOG);
    for (HWND control = GetWindow(dialog, GW_CHILD); control != 0;
         control = GetWindow(control, GW_HWNDNEXT)) {
        Ctl3dKind kind;
        WORD flag;
        if (KindOfControl(control, &kind, &flag) && (flags & flag))
            SubclassWindow(control, kind);
    }
}
