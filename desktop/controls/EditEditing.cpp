// EditEditing.cpp: typing, deleting, moving the caret and selecting with keys and the mouse in
// an edit field, with the notifications Windows 3.1 sent for them.
#include "desktop/controls/Edit.h"
#include "desktop/controls/EditLayout.h"
#include "desktop/controls/MousePress.h"
#include "desktop/controls/Notify.h"
#include "platform/Windows.h"

#include <algorithm>
#include <cctype>

namespace desktop {

namespace {

// Turns keys, characters and mouse input into changes of an edit field's text and selection.
// Typing and deleting both end in ReplaceSelection, which applies case, limit and width, stores
// the text and notifies the parent; moves of the caret go through MoveCaretTo, which keeps it
// inside the text and scrolls it into view. Anchor and caret in the EditState are shared by these
// paths: equal values mean no selection, and either may be the smaller.
DWORD Style(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

bool KeyDown(int key) {
    return GetKeyState(key) < 0;
}

char Cased(char c, DWORD style) {
    auto u = static_cast<unsigned char>(c);
    // In code page 1252 a small letter lies 0x20 above its capital, for accented letters too: 0xE9
    // becomes 0xC9. 0xF7 and 0xD7 are the division and multiplication signs, not a pair of
    // letters.
    if ((style & ES_UPPERCASE) && ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)))
        return static_cast<char>(u - 0x20);
    if ((style & ES_LOWERCASE) && ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)))
        return static_cast<char>(u + 0x20);
    return c;
}

Box TextBoxOf(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    return EditTextBox(Box::From(client), EditLineHeight(hwnd));
}

// Without ES_AUTOHSCROLL a field holds only what its width shows: the inserted text is cut until
// the whole text fits.
size_t FittingLength(HWND hwnd, const std::string& before, const std::string& inserted,
                     const std::string& after) {
    std::array<int16_t, 256> widths = EditCharWidths(hwnd);
    EditState* s = EditStateOf(hwnd);
    // With a password character the field shows that one alone, so its width counts and not the
    // width of the hidden text.
    char shown = s ? s->password : 0;
    auto width = [&](const std::string& text) {
        int w = 0;
        for (char c : text)
            w += widths[static_cast<unsigned char>(shown ? shown : c)];
        return w;
    };
    Box box = TextBoxOf(hwnd);
    // May be negative when the text already fills the field; then nothing fits. A box 50 wide with
    // 16 before and 8 after leaves 25, so three characters of width 8 go in and a fourth, reaching
    // 32, does not.
    int room = (box.right - box.left) - width(before) - width(after) - 1; // the caret's pixel
    size_t n = 0;
    int used = 0;
    while (n < inserted.size()) {
        used += widths[static_cast<unsigned char>(shown ? shown : inserted[n])];
        if (used > room)
            break;
        ++n;
    }
    return n;
}

void SetCursor(HWND hwnd, int anchor, int caret) {
    if (EditState* s = EditStateOf(hwnd)) {
        s->anchor = static_cast<int16_t>(anchor);
        s->caret = static_cast<int16_t>(caret);
    }
}

// Takes the selection away, or else the character before the caret (backwards) or after it.
void DeleteAtCaret(HWND hwnd, bool backwards) {
    EditState* s = EditStateOf(hwnd);
    if (!s || (Style(hwnd) & ES_READONLY))
        return;
    // With nothing selected, the anchor is put on the far side of one neighbouring character, so
    // that ReplaceSelection removes just that one. Backspace at the start (other is -1) and Delete
    // at the end (length + 1) do nothing.
    if (s->anchor == s->caret) {
        int length = static_cast<int>(EditText(hwnd).size());
        int other = backwards ? s->caret - 1 : s->caret + 1;
        if (other < 0 || other > length)
            return;
        s->anchor = static_cast<int16_t>(other);
    }
    ReplaceSelection(hwnd, "", true);
}

void MoveCaretTo(HWND hwnd, int caret, bool extend) {
    EditState* s = EditStateOf(hwnd);
    if (!s)
        return;
    int length = static_cast<int>(EditText(hwnd).size());
    // Callers may pass one step too far, such as caret - 1 at the start of the text; the clamp
    // makes that a caret that stays put.
    caret = std::clamp(caret, 0, length);
    // Extending keeps the anchor, so the selection grows or shrinks from its fixed end; otherwise
    // both ends meet at the caret.
    SetCursor(hwnd, extend ? s->anchor : caret, caret);
    ShowCaretAndRedraw(hwnd);
}

POINT ClientPoint(HWND hwnd, UINT message, LPARAM lParam) {
    // Through int16_t, since a captured mouse can be left of or above the client area and then has
    // negative coordinates.
    POINT p{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    // Non-client mouse messages carry screen coordinates, the others client coordinates.
    if (message >= WM_NCMOUSEMOVE && message <= WM_NCRBUTTONDBLCLK)
        ScreenToClient(hwnd, &p); // captured input outside the client area
    return p;
}

int BoundaryUnder(HWND hwnd, int x) {
    EditState* s = EditStateOf(hwnd);
    // BoundaryAt counts x from the left edge of the text box, not of the client area.
    return s ? BoundaryAt(EditAdvances(hwnd), s->first, x - TextBoxOf(hwnd).left) : 0;
}

} // namespace

// The one place where editing changes the text. It does not look at ES_READONLY, so EM_REPLACESEL
// works on a read-only field; EditChar and DeleteAtCaret test the style before they call it.
void ReplaceSelection(HWND hwnd, const std::string& text, bool by_user) {
    EditState* s = EditStateOf(hwnd);
    if (!s)
        return;
    DWORD style = Style(hwnd);
    std::string current = EditText(hwnd);
    int lo = std::min(s->anchor, s->caret), hi = std::max(s->anchor, s->caret);
    // The stored positions are held to the present text, as substr and replace below need
    // positions inside it.
    lo = std::clamp(lo, 0, static_cast<int>(current.size()));
    hi = std::clamp(hi, lo, static_cast<int>(current.size()));
    std::string inserted;
    for (char c : text)
        inserted += Cased(c, style);
    size_t kept = current.size() - static_cast<size_t>(hi - lo);
    // The limit counts what stays plus what comes in: 10 characters with 3 selected keep 7, so a
    // limit of 8 leaves room for 1. Text already over the limit gives 0, not a wrapped unsigned
    // difference.
    size_t room = s->limit > kept ? s->limit - kept : 0;
    bool cut = false;
    if (inserted.size() > room) {
        inserted.resize(room);
        cut = true;
    }
    if (by_user && !(style & ES_AUTOHSCROLL)) {
        size_t fits = FittingLength(hwnd, current.substr(0, static_cast<size_t>(lo)), inserted,
                                    current.substr(static_cast<size_t>(hi)));
        if (fits < inserted.size()) {
            inserted.resize(fits);
            cut = true;
        }
    }
    // Nothing goes in and nothing comes out: the text is not marked modified and EN_UPDATE and
    // EN_CHANGE are not sent, but the parent still hears that input was refused. With a selection
    // the code goes on, as removing it is a change.
    if (inserted.empty() && lo == hi) {
        if (cut)
            NotifyParent(hwnd, EN_MAXTEXT);
        return;
    }
    current.replace(static_cast<size_t>(lo), static_cast<size_t>(hi - lo), inserted);
    SetEditText(hwnd, current);
    int caret = lo + static_cast<int>(inserted.size());
    SetCursor(hwnd, caret, caret);
    // Fetched again in case the window's bytes changed while the text was stored.
    if ((s = EditStateOf(hwnd)))
        s->modified = true;
    NotifyParent(hwnd, EN_UPDATE);
    ShowCaretAndRedraw(hwnd);
    NotifyParent(hwnd, EN_CHANGE);
    // Sent after EN_CHANGE when part of the input went in, so the parent finds the shortened text
    // already in place.
    if (cut)
        NotifyParent(hwnd, EN_MAXTEXT);
}

LRESULT EditChar(HWND hwnd, WPARAM character) {
    auto c = static_cast<unsigned char>(LOBYTE(character));
    if (Style(hwnd) & ES_READONLY)
        return 0;
    // Must come before the test for control characters, which would drop Backspace.
    if (c == VK_BACK) {
        DeleteAtCaret(hwnd, true);
        return 0;
    }
    if (c < ' ' || c == 0x7F)
        return 0; // Tab, Enter, Escape and control characters are not text
    ReplaceSelection(hwnd, std::string(1, static_cast<char>(c)), true);
    return 0;
}

LRESULT EditKeyDown(HWND hwnd, WPARAM key) {
    EditState* s = EditStateOf(hwnd);
    if (!s)
        return 0;
    bool shift = KeyDown(VK_SHIFT);
    int length = static_cast<int>(EditText(hwnd).size());
    // Left and Right without Shift go to the near end of a selection instead of one step on: with
    // 2 to 6 selected, Left goes to 2 and Right to 6, wherever the caret was.
    int lo = std::min(s->anchor, s->caret), hi = std::max(s->anchor, s->caret);
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        // Without Shift a selection collapses to its start.
        MoveCaretTo(hwnd, !shift && lo != hi ? lo : s->caret - 1, shift);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        MoveCaretTo(hwnd, !shift && lo != hi ? hi : s->caret + 1, shift);
        break;
    case VK_HOME:
        MoveCaretTo(hwnd, 0, shift);
        break;
    case VK_END:
        MoveCaretTo(hwnd, length, shift);
        break;
    case VK_DELETE:
        DeleteAtCaret(hwnd, false);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT EditMouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    EditState* s = EditStateOf(hwnd);
    if (!s)
        return 0;
    POINT p = ClientPoint(hwnd, message, lParam);
    switch (message) {
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        // SetFocus sends messages whose handlers may destroy the field or move the focus on, so
        // the state is fetched again and the press is dropped if the focus is not here.
        if (!(s = EditStateOf(hwnd)) || GetFocus() != hwnd)
            return 0;
        s->mouse_down = true;
        // With the capture held, moves and the release reach the field even when the mouse has
        // left it.
        SetCapture(hwnd);
        // Shift keeps the old anchor and extends the selection to the click.
        MoveCaretTo(hwnd, BoundaryUnder(hwnd, p.x), (wParam & MK_SHIFT) != 0);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        CharRange word = WordAt(EditText(hwnd), BoundaryUnder(hwnd, p.x));
        // The anchor goes to the start of the word and the caret to its end, so a later Shift with
        // an arrow key extends from the start.
        SetCursor(hwnd, word.begin, word.end);
        ShowCaretAndRedraw(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        if (s->mouse_down)
            MoveCaretTo(hwnd, BoundaryUnder(hwnd, p.x), true);
        return 0;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        EndMousePress(hwnd, s->mouse_down);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace desktop
