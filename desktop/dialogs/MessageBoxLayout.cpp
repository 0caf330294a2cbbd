// MessageBoxLayout.cpp: sizes and places the parts of a message box.
#include "desktop/dialogs/MessageBoxLayout.h"

#include "desktop/dialogs/DialogUnits.h"
#include "desktop/locale/SystemTexts.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/Painting.h"
#include "platform/User.h"

#include <algorithm>
#include <string>

namespace desktop {

namespace {

// Dialog units of the system font.
constexpr int margin = 8;        // around everything, and between the icon and the text
// Dialog units like the margin, and so counted in the row width that AddButtons compares with the
// template's width.
constexpr int button_gap = 6;    // between two buttons
constexpr int button_width = 40; // at least
constexpr int button_height = 14;
// Pixels, unlike the constants above: LayOutMessageBox converts it to dialog units before it
// reserves room for the icon.
constexpr int icon_pixels = 32;
// A left-aligned static with SS_NOPREFIX also wraps words, expands tabs and shows '&' as it
// stands, so the height measured with these flags fits what the control draws.
constexpr UINT text_format = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

// In pixels; LayOutMessageBox converts both values before they go into the template.
struct Extent {
    int width = 0;
    int height = 0;
};

// The text's extent in pixels of the system font: as wide as its widest line, but no wider
// than the limit, where its lines break between words.
Extent MeasureText(std::string_view text, int max_width) {
    HDC dc = GetDC(0);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    std::string copy(text);
    int widest = 0;
    size_t start = 0;
    // With <= an empty text still gets one pass. "ab\r\ncd" gives "ab", an empty piece between the
    // two break characters, and "cd"; start is then 7, past the size of 6, and the loop ends.
    while (start <= copy.size()) {
        size_t end = copy.find_first_of("\r\n", start);
        end = end == std::string::npos ? copy.size() : end;
        RECT piece{0, 0, 0, 0};
        // DT_CALCRECT draws nothing and only stretches the rectangle, so piece.right becomes the
        // unwrapped width of this line.
        DrawText(dc, copy.c_str() + start, static_cast<int>(end - start), &piece,
                 DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS | DT_CALCRECT);
        widest = std::max<int>(widest, piece.right);
        start = end + 1;
    }
    // The width goes in and the height comes out: DrawText wraps at area.right. On a 640-pixel
    // screen the limit is 400, so a 500-pixel line wraps, while a 120-pixel line keeps a narrow
    // box.
    RECT area{0, 0, static_cast<int16_t>(std::min(widest, max_width)), 0};
    int height = DrawText(dc, copy.c_str(), -1, &area, text_format | DT_CALCRECT);
    // The DC gets its own font back before it is released, since a screen DC must not go back with
    // a changed selection.
    SelectObject(dc, previous);
    ReleaseDC(0, dc);
    return {area.right, height};
}

int LabelWidth(const char* label) {
    HDC dc = GetDC(0);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    RECT rect{0, 0, 0, 0};
    // Without DT_NOPREFIX, so the '&' that marks a mnemonic adds no width, just as the button will
    // show it.
    DrawText(dc, label, -1, &rect, DT_SINGLELINE | DT_CALCRECT);
    SelectObject(dc, previous);
    ReleaseDC(0, dc);
    return rect.right;
}

// Takes int so that callers can calculate freely; the template's fields are 16 bits wide, and the
// narrowing happens here. Child and visible are added for each item, so callers pass only what
// differs.
DialogItemTemplate Item(const char* class_name, WORD id, DWORD style, int x, int y, int cx, int cy,
                        std::string text) {
    DialogItemTemplate item;
    item.class_name = class_name;
    item.id = id;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = static_cast<int16_t>(x);
    item.y = static_cast<int16_t>(y);
    item.cx = static_cast<int16_t>(cx);
    item.cy = static_cast<int16_t>(cy);
    item.text = std::move(text);
    return item;
}

// One width for all buttons, set by the widest label plus a margin. A label of 50 units gives 58;
// one of 20 gives 28, and the minimum of 40 stands.
int ButtonWidth(const BaseUnits& base, const std::vector<MessageBoxButton>& buttons) {
    int width = button_width;
    for (const MessageBoxButton& button : buttons)
        width = std::max(width, PixelsToDialogUnitsX(base, LabelWidth(button.text)) + margin);
    return width;
}

// Needs the width for the text already in dialog_template.cx: it widens the box when the row needs
// more, then centres the row. Three buttons of 40 make a row of 132, so the box is at least 148
// wide and they start at 8, 54 and 100.
void AddButtons(DialogTemplate& dialog_template, const BaseUnits& base, UINT flags, int top) {
    std::vector<MessageBoxButton> buttons = MessageBoxButtons(flags);
    int width = ButtonWidth(base, buttons);
    int count = static_cast<int>(buttons.size());
    int row = count * width + (count - 1) * button_gap;
    dialog_template.cx = static_cast<int16_t>(std::max<int>(dialog_template.cx, row + 2 * margin));
    int x = (dialog_template.cx - row) / 2;
    int default_id = MessageBoxDefaultId(flags);
    for (const MessageBoxButton& button : buttons) {
        // WS_GROUP on the first button alone ends the text's group and keeps the buttons in one
        // group, within which the arrow keys move.
        DWORD style = WS_TABSTOP | (button.id == buttons.front().id ? WS_GROUP : 0) |
                      (button.id == default_id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        dialog_template.items.push_back(Item("Button", static_cast<WORD>(button.id), style, x, top,
                                             width, button_height, button.text));
        x += width + button_gap;
    }
}

} // namespace

// The list is never empty, which MessageBoxDefaultId and AddButtons rely on when they take its
// first entry. The labels are pointers to the system texts, not copies.
std::vector<MessageBoxButton> MessageBoxButtons(UINT flags) {
    const SystemTexts& texts = CurrentSystemTexts();
    const MessageBoxButton ok{IDOK, texts.ok}, cancel{IDCANCEL, texts.cancel},
        yes{IDYES, texts.yes}, no{IDNO, texts.no}, abort{IDABORT, texts.abort},
        retry{IDRETRY, texts.retry}, ignore{IDIGNORE, texts.ignore};
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {ok, cancel};
    case MB_ABORTRETRYIGNORE:
        return {abort, retry, ignore};
    case MB_YESNOCANCEL:
        return {yes, no, cancel};
    case MB_YESNO:
        return {yes, no};
    case MB_RETRYCANCEL:
        return {retry, cancel};
    default:
        return {ok};
    }
}

int MessageBoxDefaultId(UINT flags) {
    std::vector<MessageBoxButton> buttons = MessageBoxButtons(flags);
    // The default-button bits count from zero once shifted: MB_DEFBUTTON2 is 0x100 and gives 1.
    // MB_DEFBUTTON3 on a Yes/No box gives 2, which is past the end, so Yes is the default.
    size_t index = (flags & MB_DEFMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0].id;
}

WORD MessageBoxIconId(UINT flags) {
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
        return 32513; // IDI_HAND
    case MB_ICONQUESTION:
        return 32514; // IDI_QUESTION
    case MB_ICONEXCLAMATION:
        return 32515; // IDI_EXCLAMATION
    case MB_ICONASTERISK:
        return 32516; // IDI_ASTERISK
    default:
        return 0;
    }
}

MessageBoxLayout LayOutMessageBox(std::string_view text, std::string_view caption, UINT flags) {
    BaseUnits base = BaseUnitsOf(0);
    MessageBoxLayout layout;
    DialogTemplate& box = layout.dialog_template;
    // DS_SYSMODAL is how the flag reaches RunModalDialog, which reads it from the template's
    // style.
    box.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN |
                ((flags & MB_SYSTEMMODAL) ? DS_SYSMODAL : 0);
    box.caption = std::string(caption);
    bool icon = MessageBoxIconId(flags) != 0;
    int icon_width = icon ? PixelsToDialogUnitsX(base, icon_pixels) : 0;
    int icon_height = icon ? PixelsToDialogUnitsY(base, icon_pixels) : 0;
    Extent extent = MeasureText(text, GetSystemMetrics(SM_CXSCREEN) * 5 / 8);
    int text_width = PixelsToDialogUnitsX(base, extent.width);
    int text_height = PixelsToDialogUnitsY(base, extent.height);
    // The taller of icon and text sets the height, and the other is centred in it. With an icon 16
    // units high and text of 8, the text starts at 8 + 4 = 12, the buttons at 32, and the box is
    // 54 high.
    int content = std::max(icon_height, text_height);
    int text_x = margin + (icon ? icon_width + margin : 0);
    box.items.push_back(Item("Static", MESSAGE_BOX_TEXT_ID, SS_LEFT | SS_NOPREFIX | WS_GROUP,
                             text_x, margin + (content - text_height) / 2, text_width, text_height,
                             std::string(text)));
    // The icon is no dialog item: the box's procedure paints it, so its place is given in pixels
    // rather than dialog units.
    layout.icon_at = POINT{
        static_cast<int16_t>(DialogUnitsToPixelsX(base, margin)),
        static_cast<int16_t>(DialogUnitsToPixelsY(base, margin + (content - icon_height) / 2))};
    int buttons_top = margin + content + margin;
    // Must come before AddButtons, which starts from this width and may increase it.
    box.cx = static_cast<int16_t>(text_x + text_width + margin);
    AddButtons(box, base, flags, buttons_top);
    box.cy = static_cast<int16_t>(buttons_top + button_height + margin);
    return layout;
}

} // namespace desktop
