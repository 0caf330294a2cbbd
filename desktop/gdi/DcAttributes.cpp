// DcAttributes.cpp: the colours, modes and positions a device context draws with.
#include "desktop/gdi/Color.h"
#include "desktop/gdi/Gdi.h"

#include <utility>

using namespace desktop;

namespace {

DcAttributes* AttributesOf(HDC hdc) {
    DeviceContext* dc = ReadyGdi().FindDc(hdc);
    return dc ? &dc->attr : nullptr;
}

DWORD PackPoint(POINT point) {
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

// Palette-relative colours (high byte 1 or 2) mean their RGB part on a true-colour screen.
COLORREF PlainColor(COLORREF color) {
    return color & 0x00FFFFFF;
}

} // namespace

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    DcAttributes* attr = AttributesOf(hdc);
    if (!attr)
        return CLR_INVALID;
    return std::exchange(attr->text_color, PlainColor(color));
}

COLORREF GetTextColor(HDC hdc) {
    DcAttributes* attr = AttributesOf(hdc);
    return attr ? attr->text_color : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    DcAttributes* attr = AttributesOf(hdc);
    if (!attr)
        return CLR_INVALID;
    return std::exchange(attr->bk_color, PlainColor(color));
}

COLORREF GetBkColor(HDC hdc) {
    DcAttributes* attr = AttributesOf(hdc);
    return attr ? attr->bk_color : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
    DcAttributes* attr = AttributesOf(hdc);
    if (!attr || (mode != OPAQUE && mode != TRANSPARENT))
        return 0;
    return std::exchange(attr->bk_mode, mode);
}

int GetBkMode(HDC hdc) {
    DcAttributes* attr = AttributesOf(hdc);
    return attr ? attr->bk_mode : 0;
}

int SetROP2(HDC hdc, int mode) {
    DcAttributes* attr = AttributesOf(hdc);
    if (!attr || mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return std::exchange(attr->rop2, mode);
}

int GetROP2(HDC hdc) {
    DcAttributes* attr = AttributesOf(hdc);
    return attr ? attr->rop2 : 0;
}

// Stretching always deletes the rows and columns it drops (nearest neighbour); the mode is kept
// for callers that read it back.
int SetStretchBltMode(HDC hdc, int mode) {
    DcAttributes* attr = AttributesOf(hdc);
    if (!attr || mode < BLACKONWHITE || mode > COLORONCOLOR)
        return 0;
    return std::exchange(attr->stretch_mode, mode);
}

int GetStretchBltMode(HDC hdc) {
    DcAttributes* attr = AttributesOf(hdc);
    return attr ? attr->stretch_mode : 0;
}

// Only MM_TEXT is offered: another mode fails rather than draw at the wrong scale.
int SetMapMode(HDC hdc, int mode) {
    if (!AttributesOf(hdc) || mode != MM_TEXT)
        return 0;
    return MM_TEXT;
}

int GetMapMode(HDC hdc) {
    return AttributesOf(hdc) ? MM_TEXT : 0;
}

DWORD SetBrushOrg(HDC hdc, int16_t x, int16_t y) {
    DcAttributes* attr = AttributesOf(hdc);
    if (!attr)
        return 0;
    return PackPoint(std::exchange(attr->brush_org, POINT{x, y}));
}

DWORD GetBrushOrg(HDC hdc) {
    DcAttributes* attr = AttributesOf(hdc);
    return attr ? PackPoint(attr->brush_org) : 0;
}

DWORD GetCurrentPosition(HDC hdc) {
    DcAttributes* attr = AttributesOf(hdc);
    return attr ? PackPoint(attr->position) : 0;
}

UINT SetTextAlign(HDC hdc, UINT align) {
    DcAttributes* attr = AttributesOf(hdc);
    if (!attr)
        return 0;
    return std::exchange(attr->text_align, align);
}

UINT GetTextAlign(HDC hdc) {
    DcAttributes* attr = AttributesOf(hdc);
    return attr ? attr->text_align : 0;
}
