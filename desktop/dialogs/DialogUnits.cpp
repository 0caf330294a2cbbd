// DialogUnits.cpp: base units of dialog fonts, MapDialogRect, GetDialogBaseUnits and the window
// size that a client size needs (AdjustWindowRect).
#include "desktop/dialogs/DialogUnits.h"

#include "desktop/dialogs/DialogState.h"
#include "desktop/nonclient/NonClient.h"
#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/Painting.h"
#include "platform/User.h"

#include <cstdlib>

namespace desktop {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int alphabet_length = 52;
constexpr int points_per_inch = 72;

} // namespace

int MulDivRound(int a, int b, int c) {
    if (c == 0)
        return -1;
    long long product = static_cast<long long>(a) * b;
    bool negative = (product < 0) != (c < 0);
    long long magnitude = std::llabs(product), divisor = std::llabs(static_cast<long long>(c));
    long long quotient = (magnitude + divisor / 2) / divisor;
    return static_cast<int>(negative ? -quotient : quotient);
}

BaseUnits BaseUnitsOf(HFONT font) {
    HDC dc = GetDC(0);
    HGDIOBJ previous = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    DWORD extent = GetTextExtent(dc, ALPHABET, alphabet_length);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(0, dc);
    return {(LOWORD(extent) + alphabet_length / 2) / alphabet_length, metrics.tmHeight};
}

// The weight is normal: the base units the dialog layouts were made for (6 x 13 for 8-point
// Helv) are those of the normal face.
HFONT CreateDialogFont(const std::string& face, WORD points) {
    HDC dc = GetDC(0);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(0, dc);
    auto height = static_cast<int16_t>(-MulDivRound(points, dpi, points_per_inch));
    return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                      face.c_str());
}

int DialogUnitsToPixelsX(const BaseUnits& base, int units) {
    return MulDivRound(units, base.x, 4);
}

int DialogUnitsToPixelsY(const BaseUnits& base, int units) {
    return MulDivRound(units, base.y, 8);
}

int PixelsToDialogUnitsX(const BaseUnits& base, int pixels) {
    return base.x > 0 ? (pixels * 4 + base.x - 1) / base.x : 0;
}

int PixelsToDialogUnitsY(const BaseUnits& base, int pixels) {
    return base.y > 0 ? (pixels * 8 + base.y - 1) / base.y : 0;
}

} // namespace desktop

using namespace desktop;

// A window that is not a dialog converts through the system font, as GetDialogBaseUnits does.
void MapDialogRect(HWND dialog, RECT* rect) {
    if (!rect)
        return;
    BaseUnits base = IsDialogWindow(dialog) ? DialogBaseUnitsOf(dialog) : BaseUnitsOf(0);
    auto x = [&](int16_t v) { return static_cast<int16_t>(DialogUnitsToPixelsX(base, v)); };
    auto y = [&](int16_t v) { return static_cast<int16_t>(DialogUnitsToPixelsY(base, v)); };
    *rect = RECT{x(rect->left), y(rect->top), x(rect->right), y(rect->bottom)};
}

LONG GetDialogBaseUnits() {
    BaseUnits base = BaseUnitsOf(0);
    return MAKELONG(static_cast<WORD>(base.x), static_cast<WORD>(base.y));
}

void AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) {
    AdjustWindowRectEx(rect, style, menu, 0);
}

// The frame as the window manager lays it out; scroll bars are not counted, as in Windows.
void AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect)
        return;
    FrameMetrics frame = FrameFor(style & ~(WS_VSCROLL | WS_HSCROLL), exStyle);
    int top = frame.border + frame.caption + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
    rect->left = static_cast<int16_t>(rect->left - frame.border);
    rect->top = static_cast<int16_t>(rect->top - top);
    rect->right = static_cast<int16_t>(rect->right + frame.border);
    rect->bottom = static_cast<int16_t>(rect->bottom + frame.border);
}
