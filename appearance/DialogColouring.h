// DialogColouring.h: the program's own colouring of its dialogs and the switch that allows it.
#pragma once

#include "platform/Windows.h"

// The argument of DialogColouring: a WM_CTLCOLOR message as the dialogs hand it on.
struct MessageRecord {
    HWND receiver;   // window that received the message; not read by DialogColouring
    UINT message;    // message number; not read by DialogColouring
    WPARAM wParam;   // device context in which the control will paint
    WORD lParamLow;  // the control's window
    WORD lParamHigh; // kind of control (CTLCOLOR_...)
    DWORD result;    // when handled: the brush in the low 16 bits, 0 in the high 16 bits
};

// DialogColouring acts only while this is set. The DlgElement class's registration sets it at
// start; a bound 3D-controls library that is enabled clears it.
extern bool ColouringEnabled;

// The record shared by the task list, Options and About dialogs.
extern MessageRecord DialogMessage;

// Answers WM_CTLCOLOR for the program's dialogs: the dialog, buttons, statics and list boxes
// without a border get transparent text in the window text colour on the light grey stock
// brush, which is left in record.result. True when handled; false, with the record untouched,
// for other kinds of control or while ColouringEnabled is off.
bool DialogColouring(MessageRecord& record);
