// Ctl3dPainting.cpp: the chiselled look: 3D check boxes and radio buttons, etched group boxes
// and sunken frames, drawn over what the system's controls painted.
#include "ctl3d/Ctl3dState.h"

// A check box is 13 pixels square and a radio button 12 across, as the system's.
constexpr int CheckSize = 13;
constexpr int RadioSize = 12;

static void Fill(HDC hdc, int left, int top, int width, int height, HBRUSH brush) {
    if (width <= 0 || height <= 0)
        return;
    RECT rect;
    SetRect(&rect, static_cast<int16_t>(left), static_cast<int16_t>(top),
            static_cast<int16_t>(left + width), static_cast<int16_t>(top + height));
    FillRect(hdc, &rect, brush);
}

// Two lines meeting at the top left in one brush and at the bottom right in the other.
static void Edges(HDC hdc, int left, int top, int right, int bottom, HBRUSH topLeft,
                  HBRUSH bottomRight) {
    Fill(hdc, left, top, right - left - 1, 1, topLeft);
    Fill(hdc, left, top, 1, bottom - top - 1, topLeft);
    Fill(hdc, left, bottom - 1, right - left, 1, bottomRight);
    Fill(hdc, right - 1, top, 1, bottom - top, bottomRight);
}

// Where the system puts the square of a check box or radio button in its client area: at the
// left (at the right with BS_LEFTTEXT), centred vertically.
static POINT MarkOrigin(HWND button, const RECT& client) {
    DWORD style = static_cast<DWORD>(GetWindowLong(button, GWL_STYLE));
    int height = client.bottom - client.top;
    int top = client.top + (height > CheckSize ? (height - CheckSize) / 2 : 0);
    int left = client.left;
    if ((style & BS_LEFTTEXT) && client.right - CheckSize > client.left)
        left = client.right - CheckSize;
    POINT origin = {static_cast<int16_t>(left), static_cast<int16_t>(top)};
    return origin;
}

// The tick of a checked box, three pixels thick: the top row of each of its seven columns.
static const int TickTops[7] = {5, 6, 7, 6, 5, 4, 3};

static void PaintCheckBox(HDC hdc, POINT at, WORD state) {
    int x = at.x, y = at.y;
    BOOL pushed = (state & BST_PUSHED) != 0;
    WORD check = state & 0x03;
    Edges(hdc, x, y, x + CheckSize, y + CheckSize, Brushes.shadow, Brushes.highlight);
    Edges(hdc, x + 1, y + 1, x + CheckSize - 1, y + CheckSize - 1, Brushes.frame, Brushes.face);
    // A box held down or in its third state is grey inside, as a pressed button face.
    BOOL grey = pushed || check == BST_INDETERMINATE;
    Fill(hdc, x + 2, y + 2, CheckSize - 4, CheckSize - 4, grey ? Brushes.face : Brushes.window);
    if (check == BST_UNCHECKED)
        return;
    HBRUSH mark = check == BST_INDETERMINATE ? Brushes.shadow : Brushes.text;
    for (int column = 0; column < 7; column++)
        Fill(hdc, x + 3 + column, y + TickTops[column], 1, 3, mark);
}

// The left end of each row of the circle; the right end mirrors it.
static const int CircleLeft[RadioSize] = {4, 2, 1, 1, 0, 0, 0, 0, 1, 1, 2, 4};

// Whether the pixel lies in the circle shrunk by inset pixels: a pixel of the circle stays in it
// when its four neighbours are in the circle one step larger.
static BOOL InCircle(int column, int row, int inset) {
    if (inset == 0) {
        if (row < 0 || row >= RadioSize)
            return FALSE;
        int left = CircleLeft[row];
        return column >= left && column < RadioSize - left;
    }
    return InCircle(column, row, inset - 1) && InCircle(column - 1, row, inset - 1) &&
           InCircle(column + 1, row, inset - 1) && InCircle(column, row - 1, inset - 1) &&
           InCircle(column, row + 1, inset - 1);
}

static void PaintRadioButton(HDC hdc, POINT at, WORD state) {
    // The system's circle is a pixel larger: cleared first, then drawn pixel by pixel.
    Fill(hdc, at.x, at.y, CheckSize, CheckSize, Brushes.face);
    BOOL pushed = (state & BST_PUSHED) != 0;
    BOOL checked = (state & 0x03) != 0;
    for (int row = 0; row < RadioSize; row++) {
        for (int column = 0; column < RadioSize; column++) {
            if (!InCircle(column, row, 0))
                continue;
            // The upper left half is in the shadow, the lower right in the light.
            BOOL upperLeft = column + row < RadioSize - 1;
            HBRUSH brush;
            if (!InCircle(column, row, 1))
                brush = upperLeft ? Brushes.shadow : Brushes.highlight;
            else if (!InCircle(column, row, 2))
                brush = upperLeft ? Brushes.frame : Brushes.face;
            else
                brush = pushed ? Brushes.face : Brushes.window;
            Fill(hdc, at.x + column, at.y + row, 1, 1, brush);
        }
    }
    if (checked) {
        Fill(hdc, at.x + 5, at.y + 4, 2, 4, Brushes.text);
        Fill(hdc, at.x + 4, at.y + 5, 4, 2, Brushes.text);
    }
}

// The etched frame: a shadow line with a light line beside it, below and right, leaving out
// the text at the top left.
static void PaintGroupBox(HWND button, HDC hdc, const RECT& client) {
    char title[256], text[256];
    GetWindowText(button, title, sizeof title);
    // The text as it is drawn: an ampersand underlines the next letter, two stand for one.
    int length = 0;
    for (const char* c = title; *c != 0; c++) {
        if (*c == '&' && c[1] != 0)
            c++;
        text[length++] = *c;
    }
    text[length] = 0;
    HFONT font = static_cast<HFONT>(SendMessage(button, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font ? SelectObject(hdc, font) : 0;
    DWORD extent = GetTextExtent(hdc, length > 0 ? text : "X", length > 0 ? length : 1);
    if (oldFont)
        SelectObject(hdc, oldFont);
    int textHeight = HIWORD(extent);
    int left = client.left, right = client.right, bottom = client.bottom;
    int top = client.top + textHeight / 2;
    // The gap the system leaves for the text: two pixels either side of it, from 8 pixels in.
    int gapLeft = right, gapRight = right;
    if (length > 0) {
        gapLeft = left + 8 - 2;
        gapRight = left + 8 + LOWORD(extent) + 2;
        if (gapRight > right)
            gapRight = right;
    }
    HBRUSH lines[2] = {Brushes.highlight, Brushes.shadow};
    for (int i = 0; i < 2; i++) {
        int offset = i == 0 ? 1 : 0; // the light line lies one pixel below and right
        int l = left + offset, t = top + offset, r = right - 1 + offset, b = bottom - 1 + offset;
        HBRUSH brush = lines[i];
        Fill(hdc, l, t, (gapLeft < r ? gapLeft : r) - l, 1, brush);
        if (gapRight < r)
            Fill(hdc, gapRight, t, r - gapRight, 1, brush);
        Fill(hdc, l, t, 1, b - t, brush);
        Fill(hdc, r - 1, t, 1, b - t, brush);
        Fill(hdc, l, b - 1, r - l, 1, brush);
    }
}

void Paint3dButton(HWND button) {
    // A disabled control keeps the system's disabled look.
    if (!IsWindowVisible(button) || !IsWindowEnabled(button))
        return;
    RECT client;
    GetClientRect(button, &client);
    DWORD style = static_cast<DWORD>(GetWindowLong(button, GWL_STYLE));
    WORD state = static_cast<WORD>(SendMessage(button, BM_GETSTATE, 0, 0));
    HDC hdc = GetDC(button);
    switch (style & 0x0F) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        PaintCheckBox(hdc, MarkOrigin(button, client), state);
        break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        PaintRadioButton(hdc, MarkOrigin(button, client), state);
        break;
    case BS_GROUPBOX:
        PaintGroupBox(button, hdc, client);
        break;
    default:
        break;
    }
    ReleaseDC(button, hdc);
}

// The control's rectangle in its parent's client area.
static RECT RectInParent(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    POINT topLeft = {rect.left, rect.top}, bottomRight = {rect.right, rect.bottom};
    HWND parent = GetParent(control);
    ScreenToClient(parent, &topLeft);
    ScreenToClient(parent, &bottomRight);
    SetRect(&rect, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    return rect;
}

// The outer ring, one pixel around the control on its parent.
static void PaintOuterRing(HWND control) {
    HWND parent = GetParent(control);
    RECT rect = RectInParent(control);
    HDC hdc = GetDC(parent);
    Edges(hdc, rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1, Brushes.shadow,
          Brushes.highlight);
    ReleaseDC(parent, hdc);
}

void PaintControlBorder(HWND control) {
    if (!IsWindowVisible(control))
        return;
    // Black at the top left stays, light at the bottom right.
    RECT rect;
    GetWindowRect(control, &rect);
    HDC hdc = GetWindowDC(control);
    Edges(hdc, 0, 0, rect.right - rect.left, rect.bottom - rect.top, Brushes.frame, Brushes.face);
    ReleaseDC(control, hdc);
}

void PaintSunkenFrame(HWND control, BOOL inner) {
    if (!IsWindowVisible(control))
        return;
    if (inner)
        PaintControlBorder(control);
    PaintOuterRing(control);
}

// The dialog's own painting covers the outer rings: they are drawn again after it.
void PaintDialogFrames(HWND dialog) {
    for (HWND control = GetWindow(dialog, GW_CHILD); control != 0;
         control = GetWindow(control, GW_HWNDNEXT)) {
        Ctl3dKind kind;
        if (SubclassedKind(control, &kind) && (kind == KIND_FRAMED || kind == KIND_COMBO) &&
            IsWindowVisible(control))
            PaintOuterRing(control);
    }
}
