// Ctl3dState.h: the library's own state and routines, shared by its files.
#pragma once

#include "platform/Windows.h"

// The brushes of the look, made from the system colours at the first registration and
// whenever they change.
struct Ctl3dBrushes {
    HBRUSH face;      // COLOR_BTNFACE: dialog faces, statics, buttons
    HBRUSH shadow;    // COLOR_BTNSHADOW
    HBRUSH highlight; // COLOR_BTNHIGHLIGHT
    HBRUSH frame;     // COLOR_WINDOWFRAME
    HBRUSH window;    // COLOR_WINDOW: inside check boxes and radio buttons
    HBRUSH text;      // COLOR_WINDOWTEXT: check marks
};
extern Ctl3dBrushes Brushes;

void MakeBrushes();
void DeleteBrushes();

// The answer to WM_CTLCOLOR of a subclassed dialog for one kind of control; 0 for the kinds
// that keep the system's colours (edit fields, list boxes, scroll bars).
HBRUSH Ctl3dCtlColor(HDC hdc, WORD kind);

// The kinds of window the library subclasses.
enum Ctl3dKind : WORD {
    KIND_DIALOG,
    KIND_BUTTON, // check boxes, radio buttons, group boxes
    KIND_FRAMED, // edit fields and list boxes: a sunken frame
    KIND_COMBO,
};

// Puts the library's procedure in front of the window's own; false when it already is there or
// the table is full.
BOOL SubclassWindow(HWND hwnd, Ctl3dKind kind);
// The window's own procedure, which the library's passes messages on to.
WNDPROC OriginalProc(HWND hwnd);
// Whether the library subclassed the window, and as what.
BOOL SubclassedKind(HWND hwnd, Ctl3dKind* kind);
// Subclasses the dialog and its controls of the kinds in flags.
void SubclassDialog(HWND dialog, WORD flags);

// Painting the look (Ctl3dPainting.cpp).
void Paint3dButton(HWND button);
void PaintSunkenFrame(HWND control, BOOL inner);
// The inner ring alone: the control's own border.
void PaintControlBorder(HWND control);
void PaintDialogFrames(HWND dialog);
