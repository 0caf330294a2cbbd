// DlgElement.cpp: the decorative elements of the program's dialogs: class, creation, painting.
#include "appearance/DlgElement.h"

#include "appearance/DialogColouring.h"
#include "appearance/ProgramInstance.h"

char PatternName[PatternNameSize] = "";

// The frame brushes: stock objects, fetched once and never released.
static HBRUSH WhiteBrush = 0;
static HBRUSH GreyBrush = 0;

static const char DlgElementClass[] = "DlgElement";

void LoadFrameBrushes() {
    WhiteBrush = (HBRUSH)GetStockObject(WHITE_BRUSH);
    GreyBrush = (HBRUSH)GetStockObject(GRAY_BRUSH);
}

void RegisterDlgElementClass() {
    if (!HPrevInst) {
        WNDCLASS wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = DlgElementWndProc;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = DlgElementWindowBytes;
        wc.hInstance = HInstance;
        wc.hIcon = 0;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = 0; // nothing erases an element
        wc.lpszMenuName = nullptr;
        wc.lpszClassName = DlgElementClass;
        RegisterClass(&wc);
    }
    lstrcpy(PatternName, "DlgPattern");
    ColouringEnabled = true;
}

static WORD ElementStyle(HWND element) {
    return LOWORD(GetWindowLong(element, GWL_STYLE));
}

// Loads what the style asks for; PatternName is read now and never again by this element.
static void CreateElementObjects(HWND element) {
    WORD style = ElementStyle(element);
    if (style & DES_BITMAP) {
        WORD id = GetWindowWord(element, GWW_ID);
        SetWindowWord(element, ElementBitmap, LoadBitmap(HInstance, MAKEINTRESOURCE(id)));
    }
    if (style & DES_PATTERN) {
        HBITMAP bitmap = 0;
        HBRUSH brush = 0;
        if (PatternName[0]) {
            bitmap = LoadBitmap(HInstance, PatternName);
            if (bitmap)
                brush = CreatePatternBrush(bitmap);
        }
        SetWindowWord(element, PatternBitmap, bitmap);
        SetWindowWord(element, PatternBrush, brush);
    }
}

// Deletes whatever the element holds. The words are 0 for what its style did not make, so
// this also holds when the style was changed after creation.
static void DeleteElementObjects(HWND element) {
    static const int ObjectWords[] = {ElementBitmap, PatternBitmap, PatternBrush};
    for (int i = 0; i < 3; i++) {
        HGDIOBJ object = GetWindowWord(element, ObjectWords[i]);
        if (object) {
            DeleteObject(object);
            SetWindowWord(element, ObjectWords[i], 0);
        }
    }
}

LRESULT DlgElementWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
        CreateElementObjects(hwnd);
        return result;
    }
    case WM_NCDESTROY:
        DeleteElementObjects(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        PaintDlgElement(&ps, hwnd);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Puts pattern pixel (0,0) on the element's client origin, wherever the element lies.
static void AnchorPattern(HDC hdc, HWND element, HBRUSH brush) {
    POINT origin;
    UnrealizeObject(brush);
    origin.x = 0;
    origin.y = 0;
    ClientToScreen(element, &origin);
    SetBrushOrg(hdc, origin.x, origin.y);
}

static void FillUpdateRect(const PAINTSTRUCT* paint, HWND element, HBRUSH brush) {
    AnchorPattern(paint->hdc, element, brush);
    FillRect(paint->hdc, &paint->rcPaint, brush);
}

// The siblings are not clipped away from the element: their areas are taken out of what it
// fills, so that it never paints over them whatever order the windows repaint in.
static void FillUpdateRectExceptSiblings(const PAINTSTRUCT* paint, HWND element, HBRUSH brush) {
    HRGN region = CreateRectRgnIndirect(&paint->rcPaint);
    RECT origin;
    GetWindowRect(element, &origin);
    for (HWND sibling = GetWindow(element, GW_HWNDFIRST); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling == element || !IsWindowVisible(sibling))
            continue;
        RECT r;
        GetWindowRect(sibling, &r);
        OffsetRect(&r, -origin.left, -origin.top);
        if (RectInRegion(region, &r)) {
            HRGN cut = CreateRectRgnIndirect(&r);
            CombineRgn(region, region, cut, RGN_DIFF);
            DeleteObject(cut);
        }
    }
    AnchorPattern(paint->hdc, element, brush);
    FillRgn(paint->hdc, region, brush);
    DeleteObject(region);
}

// One line of a frame: a rectangle without outline, which fills x1..x2-2 by y1..y2-2.
static void FrameLine(HDC hdc, HBRUSH brush, int x1, int y1, int x2, int y2) {
    SelectObject(hdc, brush);
    Rectangle(hdc, x1, y1, x2, y2);
}

// The top and left line in one brush, then the bottom and right line in the other; the
// top-right and bottom-left corners stay unpainted.
static void DrawEdgeLines(HDC hdc, const RECT* r, HBRUSH topLeft, HBRUSH bottomRight) {
    int L = r->left, T = r->top, R = r->right, B = r->bottom;
    FrameLine(hdc, topLeft, L, T, R, T + 2);
    FrameLine(hdc, topLeft, L, T, L + 2, B);
    FrameLine(hdc, bottomRight, L + 1, B - 1, R + 1, B + 1);
    FrameLine(hdc, bottomRight, R - 1, T + 1, R + 1, B);
}

// A raised line on the outer edge and a sunken one inset by 2, with a ring between them left
// unpainted.
static void DrawDoubleFrame(HDC hdc, const RECT* r) {
    int L = r->left, T = r->top, R = r->right, B = r->bottom;
    FrameLine(hdc, WhiteBrush, L, T, R, T + 2);
    FrameLine(hdc, WhiteBrush, L, T, L + 2, B);
    FrameLine(hdc, WhiteBrush, L + 3, B - 3, R - 2, B - 1);
    FrameLine(hdc, WhiteBrush, R - 3, T + 3, R - 1, B - 1);
    FrameLine(hdc, GreyBrush, L + 2, T + 2, R - 2, T + 4);
    FrameLine(hdc, GreyBrush, L + 2, T + 2, L + 4, B - 2);
    FrameLine(hdc, GreyBrush, L + 1, B - 1, R + 1, B + 1);
    FrameLine(hdc, GreyBrush, R - 1, T + 1, R + 1, B);
}

static void DrawFrame(HDC hdc, const RECT* client, WORD frame) {
    if (frame == 0)
        return;
    SelectObject(hdc, GetStockObject(NULL_PEN));
    if (frame == DES_SUNKENFRAME)
        DrawEdgeLines(hdc, client, GreyBrush, WhiteBrush);
    else if (frame == DES_RAISEDFRAME)
        DrawEdgeLines(hdc, client, WhiteBrush, GreyBrush);
    else
        DrawDoubleFrame(hdc, client);
}

// Stretched over the destination, or unscaled and centred in it. Where a centred bitmap is
// smaller than its destination, the blit finds no source pixels and leaves what lies beneath.
static void DrawElementBitmap(HDC hdc, HBITMAP bitmap, const RECT* dest, BOOL centred) {
    BITMAP bm;
    int w = dest->right - dest->left, h = dest->bottom - dest->top;
    if (!bitmap || !GetObject(bitmap, sizeof(bm), &bm))
        return; // its resource is missing: the element shows no bitmap
    HDC memory = CreateCompatibleDC(hdc);
    HBITMAP old = (HBITMAP)SelectObject(memory, bitmap);
    if (centred)
        BitBlt(hdc, dest->left, dest->top, w, h, memory, (bm.bmWidth - w) / 2,
               (bm.bmHeight - h) / 2, SRCCOPY);
    else
        StretchBlt(hdc, dest->left, dest->top, w, h, memory, 0, 0, bm.bmWidth, bm.bmHeight,
                   SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void PaintDlgElement(const PAINTSTRUCT* paint, HWND element) {
    RECT client;
    GetClientRect(element, &client);
    WORD style = ElementStyle(element);
    HBRUSH brush = GetWindowWord(element, PatternBrush);

    if (brush) {
        if ((style & (DES_PATTERN | DES_EXCLUDESIBLINGS)) == DES_PATTERN)
            FillUpdateRect(paint, element, brush);
        else if ((style & (DES_PATTERN | DES_EXCLUDESIBLINGS)) ==
                 (DES_PATTERN | DES_EXCLUDESIBLINGS))
            FillUpdateRectExceptSiblings(paint, element, brush);
    }

    DrawFrame(paint->hdc, &client, style & DES_FRAMEMASK);

    if (style & DES_BITMAP) {
        RECT dest = client;
        if (style & DES_FRAMEMASK)
            InflateRect(&dest, -3, -3);
        DrawElementBitmap(paint->hdc, GetWindowWord(element, ElementBitmap), &dest,
                          (style & DES_CENTERBITMAP) != 0);
    }
}
