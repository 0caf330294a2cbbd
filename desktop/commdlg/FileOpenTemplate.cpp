// FileOpenTemplate.cpp: the layout of the file-open dialog, made in memory.
#include "desktop/commdlg/FileOpenTemplate.h"

#include "desktop/controls/ButtonGeometry.h"
#include "desktop/dialogs/DialogUnits.h"
#include "platform/CommDlg.h"
#include "platform/Windows.h"

#include <algorithm>

namespace desktop {

namespace {

// Builds the file-open dialog's template as plain data, with positions and sizes in dialog units.
// The width of the button column is worked out first, because both the dialog's width and the last
// four controls depend on it. It is measured in pixels with the dialog's own font and then
// converted. The same two visibility values decide which texts are measured and which controls are
// shown, so a hidden text never widens the column.
DialogItemTemplate Item(const char* class_name, const char* text, int id, DWORD style, int16_t x,
                        int16_t y, int16_t cx, int16_t cy) {
    DialogItemTemplate item;
    item.class_name = class_name;
    item.text = text;
    item.id = static_cast<WORD>(id);
    item.style = WS_CHILD | style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

constexpr DWORD label_style = WS_VISIBLE | SS_LEFT;
constexpr DWORD list_style = WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;
constexpr DWORD drop_list_style =
    WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;

constexpr const char* FACE = "Helv";
constexpr WORD font_points = 8;
// The middle lists start at 110 and are 92 wide, so they end at 202 and leave a gap of 6 before
// this column.
constexpr int16_t COLUMN_X = 208; // the buttons and the read-only box, right of the lists
constexpr int16_t COLUMN_WIDTH = 50;
constexpr int16_t MARGIN = 6;

// DT_CALCRECT draws nothing and only stretches the rectangle to the text's size. As the left edge
// starts at 0, the right edge is the width. The font to measure with must already be selected in
// dc.
int LabelPixels(HDC dc, const char* label) {
    RECT rect{0, 0, 0, 0};
    DrawText(dc, label, -1, &rect, DT_SINGLELINE | DT_CALCRECT);
    return rect.right;
}

// The column of buttons is as wide as Windows 3.1 made it, wider where a text of a part shown
// would not fit (the German read-only box): each button's text with room for its frame, the
// check box's with its square, the gap and the focus rectangle.
int16_t ColumnWidth(const SystemTexts& texts, bool help, bool read_only) {
    HFONT font = CreateDialogFont(FACE, font_points);
    BaseUnits base = BaseUnitsOf(font);
    HDC dc = GetDC(0);
    HGDIOBJ previous = SelectObject(dc, font);
    int pixels = std::max(LabelPixels(dc, texts.ok), LabelPixels(dc, texts.cancel)) + 8;
    if (help)
        pixels = std::max(pixels, LabelPixels(dc, texts.help) + 8);
    if (read_only)
        pixels = std::max(pixels,
                          LabelPixels(dc, texts.read_only) + check_box_size + check_text_gap + 2);
    // The font has to leave the device context before DeleteObject, since GDI does not delete a
    // font that is still selected.
    SelectObject(dc, previous);
    ReleaseDC(0, dc);
    DeleteObject(font);
    return static_cast<int16_t>(std::max<int>(COLUMN_WIDTH, PixelsToDialogUnitsX(base, pixels)));
}

} // namespace

DialogTemplate FileOpenTemplate(const std::string& caption, DWORD ofn_flags,
                                const SystemTexts& texts) {
    DialogTemplate t;
    // DS_SETFONT says that the template carries the point size and face set below.
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.x = 36;
    t.y = 24;
    // Each value is either WS_VISIBLE or 0, so it serves as a yes or no here and as a style bit
    // below. The control is listed in both cases, and hidden when the value is 0.
    DWORD help = (ofn_flags & OFN_SHOWHELP) ? WS_VISIBLE : 0;
    DWORD read_only = (ofn_flags & OFN_HIDEREADONLY) ? 0 : WS_VISIBLE;
    int16_t column = ColumnWidth(texts, help != 0, read_only != 0);
    // With the least column of 50 the dialog is 208 + 50 + 6 = 264 units wide; a column of 62
    // makes it 276.
    t.cx = static_cast<int16_t>(COLUMN_X + column + MARGIN);
    t.cy = 134;
    t.caption = caption;
    t.point_size = font_points;
    t.face = FACE;
    // The order of the items is also the tab order, so labels come ahead of the controls they
    // name. Only the first list box sorts; the second keeps its entries in the order they are
    // added.
    t.items = {
        Item("Static", texts.file_name, stc3, label_style, 6, 6, 76, 9),
        Item("Edit", "", edt1, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 6, 16, 90, 12),
        Item("ListBox", "", lst1, list_style | LBS_SORT, 6, 32, 90, 68),
        Item("Static", texts.directories, -1, label_style, 110, 6, 92, 9),
        Item("Static", "", stc1, WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 110, 18, 92, 9),
        Item("ListBox", "", lst2, list_style, 110, 32, 92, 68),
        Item("Static", texts.file_types, stc2, label_style, 6, 104, 90, 9),
        Item("ComboBox", "", cmb1, drop_list_style, 6, 114, 90, 36),
        Item("Static", texts.drives, stc4, label_style, 110, 104, 92, 9),
        Item("ComboBox", "", cmb2, drop_list_style, 110, 114, 92, 68),
        Item("Button", texts.ok, IDOK, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
             COLUMN_X, 6, column, 14),
        Item("Button", texts.cancel, IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, COLUMN_X,
             24, column, 14),
        Item("Button", texts.help, psh15, help | WS_TABSTOP | BS_PUSHBUTTON, COLUMN_X, 46, column,
             14),
        Item("Button", texts.read_only, chx1, read_only | WS_TABSTOP | BS_AUTOCHECKBOX, COLUMN_X,
             68, column, 12),
    };
    return t;
}

} // namespace desktop
