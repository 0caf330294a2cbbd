// MessageBoxLayout.h: the dialog template of a message box: its icon, text and buttons, sized to
// the text in the system font.
#pragma once

#include "desktop/dialogs/DialogTemplate.h"
#include "platform/Types.h"

#include <string_view>
#include <vector>

namespace desktop {

// The static control that holds a message box's text.
constexpr WORD MESSAGE_BOX_TEXT_ID = 0xFFFF;

struct MessageBoxButton {
    int id;
    const char* text;
};
// The buttons of a box type (MB_OK ... MB_RETRYCANCEL), left to right, in the desktop's
// language; MB_OK's for others.
std::vector<MessageBoxButton> MessageBoxButtons(UINT flags);
// The button that MB_DEFBUTTON1, 2 or 3 names; the first when the box has fewer.
int MessageBoxDefaultId(UINT flags);
// The system icon of MB_ICONHAND ... MB_ICONASTERISK (IDI_HAND ... IDI_ASTERISK); 0 for none.
WORD MessageBoxIconId(UINT flags);

struct MessageBoxLayout {
    DialogTemplate dialog_template;
    POINT icon_at{}; // client pixels of the icon's top-left corner, when there is an icon
};

// Lays the box out in dialog units of the system font: the icon at the top left, the text to
// its right (lines broken at "\r" and "\n", and between words when wider than 5/8 of the
// screen), the buttons in a row centred at the bottom; the client area fits around them.
// The position is left to the caller (MessageBox centres the box).
MessageBoxLayout LayOutMessageBox(std::string_view text, std::string_view caption, UINT flags);

} // namespace desktop
