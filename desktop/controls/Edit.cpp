// Edit.cpp: the edit field's window procedure: its text, selection, limit and the EM_ messages.
#include "desktop/controls/Edit.h"

#include "desktop/controls/ControlFrame.h"
#include "desktop/controls/ControlState.h"
#include "desktop/controls/ControlText.h"
#include "desktop/controls/EditLayout.h"
#include "desktop/controls/MousePress.h"
#include "desktop/controls/Notify.h"
#include "platform/Windows.h"

#include <algorithm>
#include <cstring>

namespace desktop {

// Answers the messages of a single-line edit field. EditProc takes creation, text, font and
// painting, and passes the rest to Other for focus, keys and mouse, which passes its rest to
// EditMessages for the EM_ messages and at last to DefWindowProc. The text is the window's title;
// selection, scroll position, limit and flags are in the EditState in the window's extra bytes.
// That record can be missing, so its users test the pointer, and they fetch it again where
// messages may have been sent in between.
EditState* EditStateOf(HWND hwnd) {
    return StateOf<EditState>(hwnd);
}

std::string EditText(HWND hwnd) {
    Window* w = Desktop::Exists() ? Desktop::The().Windows().Find(hwnd) : nullptr;
    return w ? w->title : std::string();
}

void SetEditText(HWND hwnd, const std::string& text) {
    if (Window* w = Desktop::Exists() ? Desktop::The().Windows().Find(hwnd) : nullptr)
        w->title = text;
}

std::string ShownText(HWND hwnd) {
    std::string text = EditText(hwnd);
    EditState* s = EditStateOf(hwnd);
    // One password character stands for one real character, so an index into the shown text is
    // also an index into the real one.
    if (s && s->password)
        std::fill(text.begin(), text.end(), s->password);
    return text;
}

std::array<int16_t, 256> EditCharWidths(HWND hwnd) {
    EditState* s = EditStateOf(hwnd);
    HDC dc = GetDC(hwnd);
    // GetCharWidth measures the font selected in the DC, so the field's font goes in for the call.
    // It must come out again before the DC is released.
    HGDIOBJ old = s && s->font ? SelectObject(dc, s->font) : 0;
    std::array<int16_t, 256> widths{};
    GetCharWidth(dc, 0, 255, widths.data());
    if (old)
        SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return widths;
}

std::vector<int> EditAdvances(HWND hwnd) {
    std::array<int16_t, 256> widths = EditCharWidths(hwnd);
    std::vector<int> advances;
    // Entry i is the width of character i as shown. The cast keeps codes from 0x80 up from
    // becoming negative indexes.
    for (char c : ShownText(hwnd))
        advances.push_back(widths[static_cast<unsigned char>(c)]);
    return advances;
}

int EditLineHeight(HWND hwnd) {
    EditState* s = EditStateOf(hwnd);
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = s && s->font ? SelectObject(dc, s->font) : 0;
    int height = LineHeight(dc);
    if (old)
        SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return height;
}

void RedrawEdit(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Call this after the text or the caret has changed: FirstToShow starts from the present first
// character and moves it only as far as the caret needs, so the text does not jump while the caret
// stays in view.
void ShowCaretAndRedraw(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    Box text = EditTextBox(Box::From(client), EditLineHeight(hwnd));
    std::vector<int> advances = EditAdvances(hwnd);
    if (EditState* s = EditStateOf(hwnd))
        s->first =
            static_cast<int16_t>(FirstToShow(advances, s->first, s->caret, text.right - text.left));
    RedrawEdit(hwnd);
}

namespace {

LRESULT Create(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    EditState* s = CreateState<EditState>(hwnd);
    auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // FALSE to WM_NCCREATE makes the creation of the window fail, so no field goes on without its
    // state record.
    if (!s || !cs)
        return FALSE;
    // Set before DefWindowProc runs; a limit left at 0 would let nothing be typed.
    s->limit = default_edit_limit;
    if (cs->style & ES_PASSWORD)
        s->password = '*';
    return DefWindowProc(hwnd, WM_NCCREATE, wParam, lParam);
}

// WM_SETTEXT: the new text whole (the limit is for typing), the caret at its start.
LRESULT SetText(HWND hwnd, LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    // A null pointer empties the field. The length is capped at 0xFFFF characters.
    SetEditText(hwnd, text ? std::string(text, strnlen(text, 0xFFFF)) : std::string());
    if (EditState* s = EditStateOf(hwnd)) {
        // The old positions may lie beyond the end of the new text, so they go back to 0 together.
        s->anchor = s->caret = s->first = 0;
        s->modified = false;
    }
    // EN_UPDATE goes out before the field is invalidated and EN_CHANGE after it, the same order as
    // in ReplaceSelection.
    NotifyParent(hwnd, EN_UPDATE);
    RedrawEdit(hwnd);
    NotifyParent(hwnd, EN_CHANGE);
    return TRUE;
}

// EM_SETSEL: start and end in the low and high words; an end of -1 (or beyond the text) is the
// end of the text, a start of -1 takes the selection away. wParam non-zero: no scrolling.
LRESULT SetSel(HWND hwnd, WPARAM no_scroll, LPARAM lParam) {
    EditState* s = EditStateOf(hwnd);
    if (!s)
        return 0;
    int length = static_cast<int>(EditText(hwnd).size());
    int start = static_cast<int16_t>(LOWORD(lParam)), end = static_cast<int16_t>(HIWORD(lParam));
    // Negative and too large positions both become the end of the text. With 5 characters, a start
    // of 0 and an end of -1 select 0 to 5.
    auto clamp = [length](int at) { return at < 0 || at > length ? length : at; };
    end = clamp(end);
    // Tested before clamping, which would turn -1 into the text's end. A start of -1 with an end
    // of 3 leaves the caret at 3 and nothing selected.
    start = start == -1 ? end : clamp(start);
    // The two are not put in order: a start after the end leaves the caret on the left of the
    // selection. Readers such as GetSel sort them.
    s->anchor = static_cast<int16_t>(start);
    s->caret = static_cast<int16_t>(end);
    if (no_scroll)
        RedrawEdit(hwnd);
    else
        ShowCaretAndRedraw(hwnd);
    return 0;
}

LRESULT GetSel(HWND hwnd) {
    EditState* s = EditStateOf(hwnd);
    if (!s)
        return 0;
    // The selection may have been made backwards: anchor 7 and caret 3 are answered as 3 in the
    // low word and 7 in the high word.
    int lo = std::min(s->anchor, s->caret), hi = std::max(s->anchor, s->caret);
    return MAKELPARAM(static_cast<WORD>(lo), static_cast<WORD>(hi));
}

// EM_GETLINE: the buffer's first word holds its size; the line is copied without a zero.
LRESULT GetLine(HWND hwnd, WPARAM line, LPARAM lParam) {
    char* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer || line != 0)
        return 0;
    // The size must be read before the copy, which overwrites the word that holds it. memcpy is
    // used because the caller's buffer need not be aligned for a WORD.
    WORD size;
    std::memcpy(&size, buffer, sizeof size);
    std::string text = EditText(hwnd);
    size_t n = std::min<size_t>(size, text.size());
    std::memcpy(buffer, text.data(), n);
    return static_cast<LRESULT>(n);
}

LRESULT LineLength(HWND hwnd, WPARAM index) {
    int length = static_cast<int>(EditText(hwnd).size());
    // An index of -1 asks for the characters outside the selection: 10 characters with 2 to 6
    // selected give 6. Other indexes give the whole length, as there is one line.
    if (static_cast<int16_t>(index) != -1)
        return length;
    EditState* s = EditStateOf(hwnd);
    return s ? length - std::abs(s->caret - s->anchor) : length;
}

LRESULT SetFlag(HWND hwnd, DWORD flag, bool on) {
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG_PTR>(on ? style | flag : style & ~flag));
    return TRUE;
}

LRESULT EditMessages(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    EditState* s = EditStateOf(hwnd);
    switch (message) {
    case EM_GETSEL:
        return GetSel(hwnd);
    case EM_SETSEL:
        return SetSel(hwnd, wParam, lParam);
    case EM_REPLACESEL: {
        const char* text = reinterpret_cast<const char*>(lParam);
        // by_user is false: the program's text is held to the limit but not to the field's width,
        // and ES_READONLY does not stop it.
        ReplaceSelection(hwnd, text ? text : "", false);
        return 0;
    }
    case EM_LIMITTEXT:
        // 0 asks for the largest limit the 16-bit field can hold. Text already longer than a new
        // limit is not shortened.
        if (s)
            s->limit = wParam ? wParam : 0xFFFF;
        return 0;
    case EM_GETMODIFY:
        return s && s->modified;
    case EM_SETMODIFY:
        if (s)
            s->modified = wParam != 0;
        return 0;
    case EM_GETLINECOUNT:
        return 1;
    case EM_LINEINDEX:
        // 0 and -1 (the line with the caret) both mean the only line, which starts at 0; a later
        // line does not exist and gives -1.
        return static_cast<int16_t>(wParam) <= 0 ? 0 : -1;
    case EM_LINEFROMCHAR:
        return 0;
    case EM_LINELENGTH:
        return LineLength(hwnd, wParam);
    case EM_GETLINE:
        return GetLine(hwnd, wParam, lParam);
    case EM_GETFIRSTVISIBLELINE:
        return s ? s->first : 0; // a single line answers its first character shown
    case EM_CANUNDO:
        return FALSE;
    case EM_SETREADONLY:
        return SetFlag(hwnd, ES_READONLY, wParam != 0);
    case EM_SETPASSWORDCHAR:
        if (s)
            s->password = static_cast<char>(LOBYTE(wParam));
        RedrawEdit(hwnd);
        return 0;
    case EM_GETPASSWORDCHAR:
        // Through unsigned char, so that a character from 0x80 up is not answered as a negative
        // number.
        return s ? static_cast<unsigned char>(s->password) : 0;
    case EM_GETRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        RECT client;
        GetClientRect(hwnd, &client);
        if (rect)
            *rect = EditTextBox(Box::From(client), EditLineHeight(hwnd)).ToRect();
        return 0;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void Focus(HWND hwnd, bool gained) {
    EditState* s = EditStateOf(hwnd);
    if (!s)
        return;
    s->focused = gained;
    // Losing the focus ends a selection being dragged with the mouse. The parent is told last, as
    // its handler may do anything to the field, and the state is not touched after that.
    if (!gained)
        EndMousePress(hwnd, s->mouse_down);
    RedrawEdit(hwnd);
    NotifyParent(hwnd, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

LRESULT Other(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Focus(hwnd, message == WM_SETFOCUS);
        return 0;
    case WM_CHAR:
        return EditChar(hwnd, wParam);
    case WM_KEYDOWN:
        return EditKeyDown(hwnd, wParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONUP:
        return EditMouse(hwnd, message, wParam, lParam);
    case WM_NCPAINT:
        // DefWindowProc must paint the frame first, or it would paint over the border.
        DefWindowProc(hwnd, message, wParam, lParam);
        PaintControlBorder(hwnd);
        return 0;
    default:
        return EditMessages(hwnd, message, wParam, lParam);
    }
}

} // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        return Create(hwnd, wParam, lParam);
    // Asks the dialog manager to leave characters and arrow keys to the field, and tells it that
    // the field understands EM_SETSEL.
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT:
        return SetText(hwnd, lParam);
    case WM_SETFONT:
        if (EditState* s = EditStateOf(hwnd))
            s->font = wParam;
        // A non-zero lParam asks for a redraw at once; otherwise the new font shows at the next
        // painting.
        if (lParam)
            RedrawEdit(hwnd);
        return 0;
    case WM_GETFONT: {
        EditState* s = EditStateOf(hwnd);
        return s ? s->font : 0;
    }
    case WM_ENABLE:
    case WM_SIZE:
        RedrawEdit(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT paints every pixel
    case WM_PAINT:
        PaintEdit(hwnd);
        return 0;
    default:
        return Other(hwnd, message, wParam, lParam);
    }
}

} // namespace desktop
