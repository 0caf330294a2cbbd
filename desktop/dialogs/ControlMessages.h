// ControlMessages.h: the Windows 3.x numbers of the control messages, notifications and styles
// by which the dialog manager talks to buttons, edit fields and statics.
#pragma once

#include "platform/Messages.h"

namespace desktop::dialogs {

// Buttons: the Windows 3.x numbering, from WM_USER.
constexpr UINT BM_GETCHECK = WM_USER + 0;
constexpr UINT BM_SETCHECK = WM_USER + 1;
constexpr UINT BM_SETSTYLE = WM_USER + 4; // wParam the button style, LOWORD(lParam) redraw
constexpr WORD BN_CLICKED = 0;
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_TYPEMASK = 0xF;

// Edit fields: EM_SETSEL with LOWORD(lParam) the start and HIWORD(lParam) the end.
constexpr UINT EM_SETSEL = WM_USER + 1;
constexpr LPARAM SELECT_ALL = MAKELPARAM(0, 0x7FFF);

// Statics: left-aligned text broken between words; '&' is shown as it is rather than marking a
// mnemonic.
constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_NOPREFIX = 0x80;

} // namespace desktop::dialogs
